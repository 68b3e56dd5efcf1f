// The module-level objects whose construction and teardown order matters.
// Within this file, objects are constructed in the order they are defined and
// torn down in reverse: the sleep timer goes first, then the menu group, the
// countdown nodes last.
#include "plugin/module.h"

#include "actions/action_table.h"
#include "common/host_interface.h"
#include "common/plugin_context.h"
#include "plugin/descriptor.h"
#include "plugin/host_queries.h"
#include "settings/catalogue.h"

static_assert(sizeof(OSVERSIONINFOA) == 148, "OSVERSIONINFOA size");

PluginDescriptor pluginDescriptor = {
    HOST_GENERAL_PLUGIN_VERSION, "bramvel", init, config, quit, nullptr, nullptr,
};

OSVERSIONINFOA osVersion = {sizeof(OSVERSIONINFOA), 0, 0, 0, 0, {}};

wchar_t iniPath[MAX_PATH];

SettingsStore settingsStore;

CountdownTable countdownTable;

// The do-nothing entry, then one entry per action; the slots take their
// start values with the other live records.
#define BRAMVEL_MENU_ENTRY(proc, word, shown, seconds, endsSession, label, ...) {label, proc, 0},
MenuEntry menuEntries[actionCount + 2] = {
    {"何もしない(&I)", nullptr, 1},
    BRAMVEL_ACTIONS(BRAMVEL_MENU_ENTRY){nullptr, nullptr, 0},
};
#undef BRAMVEL_MENU_ENTRY

MenuGroupInfo groupInfo = {"再生完了後(&F)", nullptr, 0};

PluginSettings liveSettings = {&groupInfo, menuEntries, windowProc, nullptr, 0, 0, {}};

MenuHook menuHook;

SleepTimer sleepTimer;

namespace {

UINT countdownSeconds(ActionProc action)
{
    return countdownTable.get(action);
}

HWND dialogParent()
{
    return hostDialogParent(pluginDescriptor.hostWindow);
}

} // namespace

UiLanguage uiLanguage = UiLanguage::japanese;

const PluginContext pluginContext = {&pluginDescriptor, &osVersion, countdownSeconds, &uiLanguage,
                                     &liveSettings, dialogParent, iniPath};

void setStartValues()
{
    deriveStartValues(groupInfo, liveSettings);
    countdownTable.clear();
    settingsStore = SettingsStore();
}

namespace {

struct StartValues {
    StartValues() { setStartValues(); }
};
StartValues const startValues;

} // namespace
