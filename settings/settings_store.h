// The settings file, tied to the live settings records.
#pragma once

#include "settings/catalogue.h"
#include "settings/countdown_table.h"

class SettingsStore {
public:
    // Reads the file into the live records and keeps the four references.
    void load(const wchar_t* iniPath, const DefaultSettings* defaults, PluginSettings* settings,
              CountdownTable* countdowns);

    // Writes the show-notice flag and the remembered choice; nonzero when
    // both writes succeeded.
    int saveOnQuit();

    // Writes every option and per-action value after the configuration
    // dialog's OK has applied its controls to the live records.
    static void saveAfterConfig(const wchar_t* iniPath, PluginSettings* settings,
                                const DefaultSettings* defaults, CountdownTable* countdowns,
                                int rememberSelection);

    const wchar_t* iniPath = nullptr;
    PluginSettings* settings = nullptr;
    CountdownTable* countdowns = nullptr;
    int rememberSelection = 0;
    const DefaultSettings* defaults = nullptr;
    LanguageSetting language = LanguageSetting::followWindows;
};

// The one section of the settings file.
extern const char settingsSection[];
