// What the stand-in host answers in place of the machine: whether it can be
// put on standby or into hibernation (powrprof.dll's two questions, which a
// plug-in finds through LoadLibraryW and GetProcAddress), whether
// powrprof.dll is there at all, and whether the recorded effects succeed.
// And the message boxes that plug-ins show: each is written to the log, then
// shown for real.
#pragma once

#include <windows.h>

class HostLog;

enum class PowerAnswer { machine, allowed, denied };

struct MachineAnswers {
    PowerAnswer standby = PowerAnswer::machine;    // IsPwrSuspendAllowed
    PowerAnswer hibernate = PowerAnswer::machine;  // IsPwrHibernateAllowed
    bool withoutPowrprof = false;                  // powrprof.dll cannot be loaded
    DWORD effectError = 0;                         // nonzero: the effects fail with this last error
};

// Where the stand-ins write and what they answer from now on.
void useMachineAnswers(HostLog& log, const MachineAnswers& answers);

// The recorded effects' result: TRUE, or FALSE with the last error set when
// the effects are to fail.
BOOL effectResult();

// The stand-ins for a module's imports of these three functions.
HMODULE WINAPI standInLoadLibraryW(LPCWSTR path);
FARPROC WINAPI standInGetProcAddress(HMODULE module, LPCSTR name);
int WINAPI standInMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
