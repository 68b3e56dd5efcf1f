// The six actions: each runs its row's countdown, then its effect, and tells
// the user when the effect's platform call failed.
#include "actions/actions.h"

#include "actions/countdown.h"
#include "actions/failure_message.h"
#include "actions/system_calls.h"
#include "common/plugin_context.h"

namespace {

// Each action's countdown pattern in both languages and its failure texts,
// named after the action: exitHostActionPattern, exitHostActionFailure...
struct Pattern {
    const char* japanese;
    const char* english;
};
#define BRAMVEL_ACTION_TEXTS(proc, word, shown, seconds, endsSession, label, labelEn, pattern, patternEn, \
                             failure, failureEn)                                                         \
    constexpr Pattern proc##Pattern = {pattern, patternEn};                                              \
    constexpr FailureText proc##Failure = {failure, failureEn};
BRAMVEL_ACTIONS(BRAMVEL_ACTION_TEXTS)
#undef BRAMVEL_ACTION_TEXTS

// Runs the action's countdown with the pattern of the user interface's
// language, without an owner so that no host window is disabled while it
// runs; true when it ran out or none was configured.
bool countdownRanOut(ActionProc action, const Pattern& pattern)
{
    return runCountdown(pluginContext.host->moduleInstance, nullptr, uiText(pattern.japanese, pattern.english),
                        pluginContext.countdownSeconds(action)) == COUNTDOWN_RAN_OUT;
}

// The effect's result, with the failure shown before the action returns:
// the run guard of the menu group still holds while the message is open.
// The last error is still the failed call's when this is called.
int reportFailure(int result, const FailureText& failure)
{
    DWORD const error = GetLastError();
    if (!result) showFailureMessage(failure, error);
    return result;
}

// Programs that do not answer are closed only when the settings ask for it,
// and never by force: a program that answers may still object.
UINT sessionFlags(UINT flags)
{
    return pluginContext.settings->forceIfHung ? flags | EWX_FORCEIFHUNG : flags;
}

int endSession(UINT flags, const FailureText& failure)
{
    return reportFailure(callWithShutdownPrivilege(systemCalls.exitWindowsEx, sessionFlags(flags), 0), failure);
}

// SetSystemPowerState in the shape the privilege bracket calls.
BOOL setPowerState(UINT suspend, DWORD force)
{
    return systemCalls.setSystemPowerState(static_cast<BOOL>(suspend), static_cast<BOOL>(force));
}

int powerDown(BOOL suspend, const FailureText& failure)
{
    return reportFailure(callWithShutdownPrivilege(setPowerState, suspend, FALSE), failure);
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
    int const posted = systemCalls.postMessageA(pluginContext.host->hostWindow, WM_COMMAND, ID_HOST_EXIT, 0);
    return reportFailure(posted, exitHostActionFailure);
}

int shutdownAction()
{
    if (!countdownRanOut(shutdownAction, shutdownActionPattern)) return 0;
    return endSession(EWX_SHUTDOWN, shutdownActionFailure);
}

int rebootAction()
{
    if (!countdownRanOut(rebootAction, rebootActionPattern)) return 0;
    return endSession(EWX_REBOOT, rebootActionFailure);
}

int logoffAction()
{
    if (!countdownRanOut(logoffAction, logoffActionPattern)) return 0;
    return endSession(EWX_LOGOFF, logoffActionFailure);
}

int standbyAction()
{
    if (!countdownRanOut(standbyAction, standbyActionPattern)) return 0;
    return powerDown(TRUE, standbyActionFailure);
}

int hibernateAction()
{
    if (!countdownRanOut(hibernateAction, hibernateActionPattern)) return 0;
    return powerDown(FALSE, hibernateActionFailure);
}
