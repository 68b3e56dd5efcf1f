#include "settings/settings_store.h"

const char settingsSection[] = "BRAMVEL";

// Placeholder until the settings file is built: keeps the references only.
void SettingsStore::load(const char* path, const DefaultSettings* defaultValues,
                         PluginSettings* liveValues, CountdownTable* table)
{
    iniPath = path;
    defaults = defaultValues;
    settings = liveValues;
    countdowns = table;
}
int SettingsStore::saveOnQuit() { return 0; }
void SettingsStore::saveAfterConfig(const char*, PluginSettings*, const DefaultSettings*,
                                    CountdownTable*, int) {}
