// The six things that can happen once playback has finished, one row each:
// everything the plug-in knows of an action stands in its row, and every
// table of actions (words and keys, defaults, menu entries, countdown
// patterns) is made from these rows, each text in exactly one of them.
#pragma once

#include <windows.h>

#include <cstddef>

#include "common/records.h"

// ROW(proc, settings-file word, menu label, shown by default, countdown
//     seconds by default, countdown pattern, ends the session).
// The settings-file keys are the word with "_ENABLED" and "_CDTIME". The
// pattern's "%" is replaced by the remaining time. An action that ends the
// session may cost unsaved work: choosing it shows the notice first.
#define BRAMVEL_ACTIONS(ROW)                                                                          \
    ROW(exitHostAction,  "EXIT",     "Winampを終了(&X)",   1, 5,  "Winamp を終了します ... %", false)  \
    ROW(shutdownAction,  "SHUTDOWN", "シャットダウン(&U)", 1, 30,                                     \
        "Windows をシャットダウンします ... %", true)                                                 \
    ROW(rebootAction,    "REBOOT",   "再起動(&R)",         0, 30, "Windows を再起動します ... %", true) \
    ROW(logoffAction,    "LOGGOFF",  "ログオフ(&L)",       0, 30, "ログオフします ... %", true)        \
    ROW(standbyAction,   "SUSPEND",  "スタンバイ(&S)",     1, 10,                                     \
        "Windows をスタンバイにします ... %", false)                                                  \
    ROW(hibernateAction, "HALT",     "休止状態(&H)",       1, 10,                                     \
        "Windows を休止状態にします ... %", false)

// Each action is a distinct function because its address is its identity in
// the menu, the settings and the countdown table.
#define BRAMVEL_DECLARE_ACTION(proc, word, label, shown, seconds, pattern, endsSession) int proc();
BRAMVEL_ACTIONS(BRAMVEL_DECLARE_ACTION)
#undef BRAMVEL_DECLARE_ACTION

constexpr std::size_t actionCount = 0
#define BRAMVEL_COUNT_ACTION(proc, word, label, shown, seconds, pattern, endsSession) +1
    BRAMVEL_ACTIONS(BRAMVEL_COUNT_ACTION);
#undef BRAMVEL_COUNT_ACTION

// True for the actions that end the session: choosing one shows the notice.
bool endsTheSession(ActionProc proc);
