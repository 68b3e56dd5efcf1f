// The six actions. Each is a distinct function because its address is its
// identity in the catalogue, the menu and the countdown table.
#include "actions/actions.h"

#include "actions/countdown.h"
#include "actions/system_calls.h"
#include "plugin/descriptor.h"
#include "common/host_interface.h"
#include "settings/countdown_table.h"

namespace {

// Runs the action's countdown, without an owner so that no host window is
// disabled while it runs; true when it ran out or none was configured.
bool countdownRanOut(ActionProc action, const char* pattern)
{
    return runCountdown(pluginDescriptor.moduleInstance, nullptr, pattern, countdownTable.get(action)) ==
           COUNTDOWN_RAN_OUT;
}

// SetSystemPowerState in the shape the privilege bracket calls.
BOOL setPowerState(UINT suspend, DWORD force)
{
    return systemCalls.setSystemPowerState(static_cast<BOOL>(suspend), static_cast<BOOL>(force));
}

} // namespace

int exitHostAction()
{
    if (!countdownRanOut(exitHostAction, "Winamp を終了します ... %")) return 0;
    // Posted, not sent: the host handles its exit after the end-of-playback
    // handling that runs this action has returned.
    return systemCalls.postMessageA(pluginDescriptor.hostWindow, WM_COMMAND, ID_HOST_EXIT, 0);
}

int shutdownAction()
{
    if (!countdownRanOut(shutdownAction, "Windows をシャットダウンします ... %")) return 0;
    return callWithShutdownPrivilege(systemCalls.exitWindowsEx, EWX_SHUTDOWN, 0);
}

int rebootAction()
{
    if (!countdownRanOut(rebootAction, "Windows を再起動します ... %")) return 0;
    return callWithShutdownPrivilege(systemCalls.exitWindowsEx, EWX_REBOOT, 0);
}

int logoffAction()
{
    if (!countdownRanOut(logoffAction, "ログオフします ... %")) return 0;
    return callWithShutdownPrivilege(systemCalls.exitWindowsEx, EWX_LOGOFF, 0);
}

int standbyAction()
{
    if (!countdownRanOut(standbyAction, "Windows をスタンバイにします ... %")) return 0;
    return callWithShutdownPrivilege(setPowerState, TRUE, FALSE);
}

int hibernateAction()
{
    if (!countdownRanOut(hibernateAction, "Windows を休止状態にします ... %")) return 0;
    return callWithShutdownPrivilege(setPowerState, FALSE, FALSE);
}
