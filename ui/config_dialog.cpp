#include "settings/settings_store.h"

// Placeholder until the configuration dialog is built.
int SettingsStore::openConfig() { return 0; }
