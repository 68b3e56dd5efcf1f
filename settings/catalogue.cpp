#include "settings/catalogue.h"

#include "actions/actions.h"
#include "plugin/menu_hook.h"
#include "settings/countdown_table.h"

const char nullActionWord[] = "NULL";

const OptionKeys optionKeys = {
    "SUBMENU",
    "SELECTITEMAFTERCALL",
    "PROCSELECTITEMAFTERCALL",
    "REMEMBERSELECTEDITEM",
    "DEFAULTSELECTITEM",
    "SHOWNOTICE",
};

const ActionInfo actionInfoTable[] = {
    {exitHostAction,  "EXIT",     "EXIT_ENABLED",     "EXIT_CDTIME"},
    {shutdownAction,  "SHUTDOWN", "SHUTDOWN_ENABLED", "SHUTDOWN_CDTIME"},
    {rebootAction,    "REBOOT",   "REBOOT_ENABLED",   "REBOOT_CDTIME"},
    {logoffAction,    "LOGGOFF",  "LOGGOFF_ENABLED",  "LOGGOFF_CDTIME"},
    {standbyAction,   "SUSPEND",  "SUSPEND_ENABLED",  "SUSPEND_CDTIME"},
    {hibernateAction, "HALT",     "HALT_ENABLED",     "HALT_CDTIME"},
    {nullptr, nullptr, nullptr, nullptr},
};

const ActionDefault actionDefaults[] = {
    {exitHostAction,  1, 5},
    {shutdownAction,  1, 30},
    {rebootAction,    0, 30},
    {logoffAction,    0, 30},
    {standbyAction,   1, 10},
    {hibernateAction, 1, 10},
    {nullptr, 0, 0},
};

// Every action's seconds must stay readable when the heap refuses a node.
static_assert(sizeof actionDefaults / sizeof actionDefaults[0] - 1 <= CountdownTable::reserveNodes,
              "the countdown table keeps a reserve node for every action");

const DefaultSettings defaultSettings = {
    1,               // submenu
    actionDefaults,
    nullptr,         // initialAction: do nothing
    1,               // resetAfterRun
    nullptr,         // resetAction: the do-nothing entry
    1,               // showNotice
};

MenuEntry menuEntries[] = {
    {"何もしない(&I)",    nullptr,         1},
    {"Winampを終了(&X)",  exitHostAction,  0},
    {"シャットダウン(&U)", shutdownAction,  0},
    {"再起動(&R)",        rebootAction,    0},
    {"ログオフ(&L)",      logoffAction,    0},
    {"スタンバイ(&S)",    standbyAction,   0},
    {"休止状態(&H)",      hibernateAction, 0},
    {nullptr, nullptr, 0},
};

MenuGroupInfo groupInfo = {"再生完了後(&F)", nullptr, 0};

PluginSettings liveSettings = {&groupInfo, menuEntries, windowProc, nullptr, 0};

int sentinelAction()
{
    return 0;
}

ActionProc actionFromName(const char* text)
{
    if (lstrcmpA(text, nullActionWord) == 0) return nullptr;
    for (const ActionInfo* info = actionInfoTable; info->proc; ++info) {
        if (lstrcmpA(text, info->name) == 0) return info->proc;
    }
    return sentinelAction;
}

const ActionInfo* findActionInfo(ActionProc proc)
{
    for (const ActionInfo* info = actionInfoTable; info->proc; ++info) {
        if (info->proc == proc) return info;
    }
    return nullptr;
}

MenuEntry* findMenuEntry(MenuEntry* entries, ActionProc proc)
{
    MenuEntry* entry = entries;
    while (entry->label && entry->proc != proc) ++entry;
    return entry;
}

void deriveStartValues()
{
    groupInfo.selected = defaultSettings.initialAction;
    groupInfo.submenu = defaultSettings.submenu;
    liveSettings.resetEntry = findMenuEntry(
        menuEntries, defaultSettings.resetAfterRun ? defaultSettings.resetAction : sentinelAction);
    liveSettings.showNotice = defaultSettings.showNotice;
}
