// The six things that can happen once playback has finished, one row each:
// everything the plug-in knows of an action stands in its row, and every
// table of actions (words and keys, defaults, menu entries, countdown
// patterns) is made from these rows, each text in exactly one of them.
#pragma once

#include <windows.h>

#include <cstddef>

#include "common/records.h"

// ROW(proc, settings-file word, shown by default, countdown seconds by
//     default, ends the session,
//     Japanese menu label, English menu label,
//     Japanese countdown pattern, English countdown pattern,
//     Japanese failure text, English failure text).
// The settings-file keys are the word with "_ENABLED" and "_CDTIME". An
// action that ends the session may cost unsaved work: choosing it shows the
// notice first. Both labels carry the same accelerator letter. A pattern's
// "%" is replaced by the remaining time. The failure text says which action
// could not be done. The Japanese texts are code page 932, the English ones
// ASCII.
#define BRAMVEL_ACTIONS(ROW)                                                                   \
    ROW(exitHostAction, "EXIT", 1, 5, false,                                                   \
        "Winampを終了(&X)", "E&xit Winamp",                                                    \
        "Winamp を終了します ... %", "Exiting Winamp ... %",                                   \
        "Winampを終了できませんでした。", "Could not exit Winamp.")                            \
    ROW(shutdownAction, "SHUTDOWN", 1, 30, true,                                               \
        "シャットダウン(&U)", "Sh&ut down",                                                    \
        "Windows をシャットダウンします ... %", "Shutting down Windows ... %",                 \
        "シャットダウンできませんでした。", "Could not shut down Windows.")                    \
    ROW(rebootAction, "REBOOT", 0, 30, true,                                                   \
        "再起動(&R)", "&Restart",                                                              \
        "Windows を再起動します ... %", "Restarting Windows ... %",                            \
        "再起動できませんでした。", "Could not restart Windows.")                              \
    ROW(logoffAction, "LOGGOFF", 0, 30, true,                                                  \
        "ログオフ(&L)", "&Log off",                                                            \
        "ログオフします ... %", "Logging off ... %",                                           \
        "ログオフできませんでした。", "Could not log off.")                                    \
    ROW(standbyAction, "SUSPEND", 1, 10, false,                                                \
        "スタンバイ(&S)", "&Sleep",                                                            \
        "Windows をスタンバイにします ... %", "Putting Windows to sleep ... %",                \
        "スタンバイにできませんでした。", "Could not put Windows to sleep.")                   \
    ROW(hibernateAction, "HALT", 1, 10, false,                                                 \
        "休止状態(&H)", "&Hibernate",                                                          \
        "Windows を休止状態にします ... %", "Hibernating Windows ... %",                       \
        "休止状態にできませんでした。", "Could not hibernate Windows.")

// Each action is a distinct function because its address is its identity in
// the menu, the settings and the countdown table.
#define BRAMVEL_DECLARE_ACTION(proc, ...) int proc();
BRAMVEL_ACTIONS(BRAMVEL_DECLARE_ACTION)
#undef BRAMVEL_DECLARE_ACTION

constexpr std::size_t actionCount = 0
#define BRAMVEL_COUNT_ACTION(proc, ...) +1
    BRAMVEL_ACTIONS(BRAMVEL_COUNT_ACTION);
#undef BRAMVEL_COUNT_ACTION

// True for the actions that end the session: choosing one shows the notice.
bool endsTheSession(ActionProc proc);
