// The vocabulary of actions, the built-in defaults and the live settings
// records that the whole plug-in shares, with the lookups in those tables.
#pragma once

#include <windows.h>

#include "common/records.h"

struct ActionInfo {
    ActionProc proc;          // null ends the table
    const char* name;         // the action's word in the settings file
    const char* enabledKey;   // settings-file key of the shown-in-menu flag
    const char* secondsKey;   // settings-file key of the countdown seconds
};

struct ActionDefault {
    ActionProc proc;          // null ends the list
    int enabled;              // 1 shown in the menu, 0 not shown
    UINT seconds;             // countdown length
};

struct DefaultSettings {
    int submenu;
    const ActionDefault* actionDefaults;
    ActionProc initialAction;
    int resetAfterRun;
    ActionProc resetAction;
    int showNotice;
};

// The settings-file word of the null proc; the actions' words stand in
// actionInfoTable.
extern const char nullActionWord[];

// The settings-file keys of the options; each action's two keys stand in its
// row of actionInfoTable.
struct OptionKeys {
    const char* submenu;
    const char* resetAfterRun;
    const char* resetAction;
    const char* rememberSelection;
    const char* initialAction;
    const char* showNotice;
};
extern const OptionKeys optionKeys;

extern const ActionInfo actionInfoTable[];
extern const ActionDefault actionDefaults[];
extern const DefaultSettings defaultSettings;
extern MenuEntry menuEntries[];
extern MenuGroupInfo groupInfo;
extern PluginSettings liveSettings;

// Matches no entry and is never offered as a choice; does nothing.
int sentinelAction();

// "NULL" is the null proc, an action's name is that action, anything else
// (case-sensitive) is sentinelAction.
ActionProc actionFromName(const char* text);

// The row of actionInfoTable for proc; null when there is none.
const ActionInfo* findActionInfo(ActionProc proc);

// The first row of entries whose proc equals proc, or the terminating row.
MenuEntry* findMenuEntry(MenuEntry* entries, ActionProc proc);

// Puts groupInfo and liveSettings back to the values they take at load.
void deriveStartValues();
