#include "actions/system_calls.h"

// Each entry calls the import at the time of the call rather than holding its
// address, so that whoever hosts the module can also redirect the module's own
// imports.
namespace {

BOOL callExitWindowsEx(UINT flags, DWORD reserved) { return ExitWindowsEx(flags, reserved); }
BOOL callSetSystemPowerState(BOOL suspend, BOOL force) { return SetSystemPowerState(suspend, force); }
BOOL callLookupPrivilegeValueA(LPCSTR systemName, LPCSTR name, PLUID luid)
{
    return LookupPrivilegeValueA(systemName, name, luid);
}
BOOL callOpenProcessToken(HANDLE process, DWORD access, PHANDLE token)
{
    return OpenProcessToken(process, access, token);
}
BOOL callAdjustTokenPrivileges(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState,
                               DWORD bufferLength, PTOKEN_PRIVILEGES previousState,
                               PDWORD returnLength)
{
    return AdjustTokenPrivileges(token, disableAll, newState, bufferLength, previousState, returnLength);
}
BOOL callCloseHandle(HANDLE handle) { return CloseHandle(handle); }
BOOL callPostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(window, message, wParam, lParam);
}
BOOL callGetVersionExA(OSVERSIONINFOA* info) { return GetVersionExA(info); }

DWORD callGetTickCount() { return GetTickCount(); }
UINT_PTR callSetTimer(HWND window, UINT_PTR id, UINT periodMs, TIMERPROC procedure)
{
    return SetTimer(window, id, periodMs, procedure);
}
BOOL callKillTimer(HWND window, UINT_PTR id) { return KillTimer(window, id); }

} // namespace

constexpr SystemCalls realSystemCalls = {
    callExitWindowsEx,
    callSetSystemPowerState,
    callLookupPrivilegeValueA,
    callOpenProcessToken,
    callAdjustTokenPrivileges,
    callCloseHandle,
    callPostMessageA,
    callGetVersionExA,

    callGetTickCount,
    callSetTimer,
    callKillTimer,
};

SystemCalls systemCalls = realSystemCalls;
