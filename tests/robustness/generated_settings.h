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
    // The file has no damaged bytes and no header the profile functions
    // write back otherwise, so whatever is written into it is what is read
    // back. Which lines make up the first section of ours is for the
    // platform to say: a line that ends in a lone lead byte of code page 932
    // takes the line break with it, and the next line, a header perhaps,
    // joins it. Keys repeated that way, or by hand, are no matter: a save
    // deletes every copy of a key it deletes. Damaged files are loaded and
    // saved all the same, but what the profile functions make of a write
    // into them is theirs to decide.
    bool plain;
};

GeneratedFile generateSettingsFile(SeededRandom& random);
