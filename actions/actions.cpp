// The six actions: each runs its row's countdown, then its effect.
#include "actions/actions.h"

#include "actions/countdown.h"
#include "actions/system_calls.h"
#include "common/plugin_context.h"

namespace {

// Each action's countdown pattern in both languages, named after the
// action: exitHostActionPattern...
struct Pattern {
    const char* japanese;
    const char* english;
};
#define BRAMVEL_PATTERN(proc, word, shown, seconds, endsSession, label, labelEn, pattern, patternEn, ...) \
    constexpr Pattern proc##Pattern = {pattern, patternEn};
BRAMVEL_ACTIONS(BRAMVEL_PATTERN)
#undef BRAMVEL_PATTERN

// Runs the action's countdown with the pattern of the user interface's
// language, without an owner so that no host window is disabled while it
// runs; true when it ran out or none was configured.
bool countdownRanOut(ActionProc action, const Pattern& pattern)
{
    return runCountdown(pluginContext.host->moduleInstance, nullptr, uiText(pattern.japanese, pattern.english),
                        pluginContext.countdownSeconds(action)) == COUNTDOWN_RAN_OUT;
}

// SetSystemPowerState in the shape the privilege bracket calls.
BOOL setPowerState(UINT suspend, DWORD force)
{
    return systemCalls.setSystemPowerState(static_cast<BOOL>(suspend), static_cast<BOOL>(force));
}

} // namespace

bool endsTheSession(ActionProc proc)
{
#define BRAMVEL_ENDS_SESSION(action, word, shown, seconds, endsSession, ...) \
    if (proc == action) return endsSession;
    BRAMVEL_ACTIONS(BRAMVEL_ENDS_SESSION)
#undef BRAMVEL_ENDS_SESSION
    return false;
}

int exitHostAction()
{
    if (!countdownRanOut(exitHostAction, exitHostActionPattern)) return 0;
    // Posted, not sent: the host handles its exit after the end-of-playback
    // handling that runs this action has returned.
    return systemCalls.postMessageA(pluginContext.host->hostWindow, WM_COMMAND, ID_HOST_EXIT, 0);
}

int shutdownAction()
{
    if (!countdownRanOut(shutdownAction, shutdownActionPattern)) return 0;
    return callWithShutdownPrivilege(systemCalls.exitWindowsEx, EWX_SHUTDOWN, 0);
}

int rebootAction()
{
    if (!countdownRanOut(rebootAction, rebootActionPattern)) return 0;
    return callWithShutdownPrivilege(systemCalls.exitWindowsEx, EWX_REBOOT, 0);
}

int logoffAction()
{
    if (!countdownRanOut(logoffAction, logoffActionPattern)) return 0;
    return callWithShutdownPrivilege(systemCalls.exitWindowsEx, EWX_LOGOFF, 0);
}

int standbyAction()
{
    if (!countdownRanOut(standbyAction, standbyActionPattern)) return 0;
    return callWithShutdownPrivilege(setPowerState, TRUE, FALSE);
}

int hibernateAction()
{
    if (!countdownRanOut(hibernateAction, hibernateActionPattern)) return 0;
    return callWithShutdownPrivilege(setPowerState, FALSE, FALSE);
}
