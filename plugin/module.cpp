// The module-level objects whose construction and teardown order matters.
// Within this file, objects are constructed in the order they are defined and
// torn down in reverse: the sleep timer goes first, then the menu group, the
// countdown nodes last.
#include "plugin/module.h"

#include <cstddef>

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

namespace {

// A text of the user interface in its two languages.
struct UiTexts {
    const char* japanese;
    const char* english;
};

constexpr UiTexts captionTexts = {"再生完了後(&F)", "When playback &finishes"};

// The labels of menuEntries' rows in both languages, row by row.
#define BRAMVEL_LABELS(proc, word, shown, seconds, endsSession, label, labelEn, ...) {label, labelEn},
constexpr UiTexts entryLabels[actionCount + 1] = {
    {"何もしない(&I)", "Do noth&ing"},
    BRAMVEL_ACTIONS(BRAMVEL_LABELS)
};
#undef BRAMVEL_LABELS

} // namespace

// The do-nothing entry, then one entry per action; the labels are the
// Japanese ones until init has chosen the language, the slots take their
// start values with the other live records.
#define BRAMVEL_MENU_ENTRY(proc, word, shown, seconds, endsSession, label, ...) {label, proc, 0},
MenuEntry menuEntries[actionCount + 2] = {
    {entryLabels[0].japanese, nullptr, 1},
    BRAMVEL_ACTIONS(BRAMVEL_MENU_ENTRY){nullptr, nullptr, 0},
};
#undef BRAMVEL_MENU_ENTRY

MenuGroupInfo groupInfo = {captionTexts.japanese, nullptr, 0};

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

void useUiLanguage(UiLanguage language)
{
    uiLanguage = language;
    groupInfo.caption = uiText(captionTexts.japanese, captionTexts.english);
    for (std::size_t row = 0; row < actionCount + 1; ++row) {
        menuEntries[row].label = uiText(entryLabels[row].japanese, entryLabels[row].english);
    }
}

void setStartValues()
{
    useUiLanguage(UiLanguage::japanese);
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
