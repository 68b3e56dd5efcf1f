// Settings files as a user, an editor or a damaged disk may leave them:
// sections and keys in any letter case, missing, repeated and misplaced,
// numbers of every size and shape, words of every length, double-byte
// text, CRLF, LF and CR line ends, and now and then damaged bytes.
#pragma once

#include <string>

#include "seeded_random.h"

// The section the plug-in reads, and its keys, as the settings file names
// them (written out here rather than taken from the product's tables).
extern const char settingsSectionName[];

enum class KeyKind { integer, word };

struct SettingsKey {
    const char* name;
    KeyKind kind;
};
extern const SettingsKey settingsKeys[];
extern const int settingsKeyCount;

struct GeneratedFile {
    std::string bytes;
    // The file has no damaged bytes and names each key of ours at most
    // once in the first section of ours, so whatever is written into it
    // is what is read back. Damaged or repetitive files are loaded and
    // saved all the same, but what the profile functions make of a write
    // into them is theirs to decide.
    bool plain;
};

GeneratedFile generateSettingsFile(SeededRandom& random);
