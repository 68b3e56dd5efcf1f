// Reads and writes the settings file through the platform's ANSI profile
// functions. A key is present only while its value differs from the built-in
// default: a value equal to the default deletes the key.
#include "settings/settings_store.h"

#include "settings/options.h"
#include "settings/timer_minutes.h"

const char settingsSection[] = "BRAMVEL";

namespace {

// The word that stands for proc in the file: "NULL" for the null proc, the
// action's name otherwise; null for a proc without a word (sentinelAction).
const char* actionWord(ActionProc proc)
{
    if (!proc) return nullActionWord;
    const ActionInfo* info = findActionInfo(proc);
    return info ? info->name : nullptr;
}

int readInt(const char* path, const char* key, int fallback)
{
    return static_cast<int>(GetPrivateProfileIntA(settingsSection, key, fallback, path));
}

// Only the first 19 characters of a word are seen, so a longer word matches
// no action.
ActionProc readAction(const char* path, const char* key, ActionProc fallback)
{
    char word[20] = {};
    GetPrivateProfileStringA(settingsSection, key, actionWord(fallback), word, sizeof word, path);
    return actionFromName(word);
}

// A null text deletes the key.
BOOL writeText(const char* path, const char* key, const char* text)
{
    return WritePrivateProfileStringA(settingsSection, key, text, path);
}

BOOL writeInt(const char* path, const char* key, int value, int fallback)
{
    if (value == fallback) return writeText(path, key, nullptr);
    char text[12]; // "-2147483648" and its terminator
    wsprintfA(text, "%d", value);
    return writeText(path, key, text);
}

// The key is deleted as well when proc has no word: nothing could read it back.
BOOL writeAction(const char* path, const char* key, ActionProc proc, ActionProc fallback)
{
    return writeText(path, key, proc == fallback ? nullptr : actionWord(proc));
}

} // namespace

void SettingsStore::load(const char* path, const DefaultSettings* defaultValues,
                         PluginSettings* liveValues, CountdownTable* table)
{
    iniPath = path;
    defaults = defaultValues;
    settings = liveValues;
    countdowns = table;

    OptionFields const fields = {settings, &rememberSelection};
    for (const OptionRow& option : optionRows) {
        setOption(fields, option.field, readInt(path, option.key, optionDefault(*defaults, option.field)));
    }
    if (settings->resetEntry->label) {
        ActionProc resetAction = readAction(path, optionKeys.resetAction, defaults->resetAction);
        settings->resetEntry = findMenuEntry(settings->entries, resetAction);
    }
    // Read whatever the remember flag says: a hand-written choice counts.
    settings->group->selected = readAction(path, optionKeys.initialAction, defaults->initialAction);

    for (const ActionDefault* row = defaults->actionDefaults; row->proc; ++row) {
        const ActionInfo* info = findActionInfo(row->proc);
        countdowns->set(row->proc, readInt(path, info->secondsKey, row->seconds));
        findMenuEntry(settings->entries, row->proc)->slot =
            readInt(path, info->enabledKey, row->enabled);
    }

    // A list that fills the buffer may have been cut short: it counts as
    // malformed, as does an absent one, and the default list stands.
    char minutes[128] = {};
    DWORD const length = GetPrivateProfileStringA(settingsSection, timerKeys.minutes, "", minutes, sizeof minutes, path);
    settings->timer.list = defaults->timerMinutes;
    if (length < sizeof minutes - 1) parseTimerMinutes(minutes, settings->timer.list);
    settings->timer.fadeOut = readInt(path, timerKeys.fadeOut, defaults->fadeOut);
}

int SettingsStore::saveOnQuit()
{
    BOOL noticeWritten =
        writeInt(iniPath, optionKeys.showNotice, settings->showNotice, defaults->showNotice);
    ActionProc remembered = rememberSelection ? settings->group->selected : defaults->initialAction;
    BOOL choiceWritten =
        writeAction(iniPath, optionKeys.initialAction, remembered, defaults->initialAction);
    return choiceWritten ? noticeWritten : 0;
}

void SettingsStore::saveAfterConfig(const char* path, PluginSettings* settings,
                                    const DefaultSettings* defaults, CountdownTable* countdowns,
                                    int rememberSelection)
{
    OptionFields const fields = {settings, &rememberSelection};
    for (const OptionRow& option : optionRows) {
        writeInt(path, option.key, optionValue(fields, option.field), optionDefault(*defaults, option.field));
    }
    MenuEntry* resetEntry = settings->resetEntry;
    writeAction(path, optionKeys.resetAction, resetEntry->label ? resetEntry->proc : defaults->resetAction,
                defaults->resetAction);
    // Written again by saveOnQuit when the choice is to be remembered.
    writeText(path, optionKeys.initialAction, nullptr);

    for (const ActionDefault* row = defaults->actionDefaults; row->proc; ++row) {
        const ActionInfo* info = findActionInfo(row->proc);
        writeInt(path, info->secondsKey, countdowns->get(row->proc), row->seconds);
        writeInt(path, info->enabledKey, findMenuEntry(settings->entries, row->proc)->slot,
                 row->enabled);
    }
}
