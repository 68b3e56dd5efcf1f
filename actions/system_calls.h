// The platform calls with effects outside the process (ending the session,
// powering down, changing the token, telling the user that one failed), the
// version query and the power-management queries, reached through one table
// so that tests can put recorders in their place.
#pragma once

#include <windows.h>

struct SystemCalls {
    BOOL (*exitWindowsEx)(UINT flags, DWORD reserved);
    BOOL (*setSystemPowerState)(BOOL suspend, BOOL force);
    BOOL (*lookupPrivilegeValueA)(LPCSTR systemName, LPCSTR name, PLUID luid);
    BOOL (*openProcessToken)(HANDLE process, DWORD access, PHANDLE token);
    BOOL (*adjustTokenPrivileges)(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState,
                                  DWORD bufferLength, PTOKEN_PRIVILEGES previousState,
                                  PDWORD returnLength);
    BOOL (*closeHandle)(HANDLE handle);
    BOOL (*postMessageA)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL (*getVersionExA)(OSVERSIONINFOA* info);

    // Whether the machine can be put on standby or into hibernation now,
    // asked of powrprof.dll of the system folder: a machine without it, or
    // without the function, answers allowed.
    BOOLEAN (*isPwrSuspendAllowed)();
    BOOLEAN (*isPwrHibernateAllowed)();
    // The message that an action failed; MessageBoxW's result.
    int (*messageBoxW)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
    // The sleep timer's monotonic clock in milliseconds (it wraps after 49.7
    // days; only differences are read) and its thread timer.
    DWORD (*tickCount)();
    UINT_PTR (*setTimer)(HWND window, UINT_PTR id, UINT periodMs, TIMERPROC procedure);
    BOOL (*killTimer)(HWND window, UINT_PTR id);
};

// The real functions.
extern const SystemCalls realSystemCalls;

// What the plug-in calls; starts as realSystemCalls.
extern SystemCalls systemCalls;

// Unloads powrprof.dll, which the real power queries keep loaded once they
// have asked it; quit calls it, so that the module leaves nothing loaded
// behind. A later question loads it again.
void releasePowerManagement();
