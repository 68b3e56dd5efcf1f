// The module-level objects whose construction and teardown order matters.
// Within this file, objects are constructed in the order they are defined and
// torn down in reverse: the menu group goes first, the countdown nodes last.
#include "plugin/descriptor.h"
#include "common/host_interface.h"
#include "plugin/menu_hook.h"
#include "settings/catalogue.h"
#include "settings/countdown_table.h"
#include "settings/settings_store.h"

static_assert(sizeof(OSVERSIONINFOA) == 148, "OSVERSIONINFOA size");

PluginDescriptor pluginDescriptor = {
    HOST_GENERAL_PLUGIN_VERSION, "bramvel", init, config, quit, nullptr, nullptr,
};

OSVERSIONINFOA osVersion = {sizeof(OSVERSIONINFOA), 0, 0, 0, 0, {}};

char iniPath[MAX_PATH];

SettingsStore settingsStore;

CountdownTable countdownTable;

MenuHook menuHook;

namespace {

struct StartValues {
    StartValues() { deriveStartValues(); }
};
StartValues const startValues;

} // namespace
