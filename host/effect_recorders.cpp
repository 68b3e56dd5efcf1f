#include "host/effect_recorders.h"

#include "host/host_log.h"
#include "host/import_redirect.h"
#include "host/machine_stand_ins.h"

#include <string>

namespace {

HostLog* effectLog = nullptr;

void record(const char* format, unsigned long first, unsigned long second)
{
    if (effectLog) effectLog->add(format, first, second);
}

BOOL WINAPI recordExitWindowsEx(UINT flags, DWORD reserved)
{
    record("effect: ExitWindowsEx(%lu, %lu)", flags, reserved);
    return effectResult();
}

BOOL WINAPI recordSetSystemPowerState(BOOL suspend, BOOL force)
{
    record("effect: SetSystemPowerState(%lu, %lu)", static_cast<unsigned long>(suspend),
           static_cast<unsigned long>(force));
    return effectResult();
}

// Looking a name up changes nothing, so the real lookup gives the plug-in a
// real LUID, which the adjustment recorder turns back into its name.
BOOL WINAPI recordLookupPrivilegeValueA(LPCSTR systemName, LPCSTR name, PLUID luid)
{
    if (effectLog) effectLog->add("effect: LookupPrivilegeValueA(%s)", name ? name : "(null)");
    return LookupPrivilegeValueA(systemName, name, luid);
}

// The plug-in closes the handle it gets, so it gets a real one: the token
// opened for reading only, which cannot be used to change it.
BOOL WINAPI recordOpenProcessToken(HANDLE process, DWORD access, PHANDLE token)
{
    if (effectLog) effectLog->add("effect: OpenProcessToken(0x%lx)", static_cast<unsigned long>(access));
    return OpenProcessToken(process, TOKEN_QUERY, token);
}

BOOL WINAPI recordAdjustTokenPrivileges(HANDLE, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD,
                                        PTOKEN_PRIVILEGES previousState, PDWORD returnLength)
{
    std::string what;
    if (disableAll) what = "all disabled";
    for (DWORD i = 0; !disableAll && newState && i < newState->PrivilegeCount; ++i) {
        char name[64] = "?";
        DWORD size = sizeof name;
        LUID luid = newState->Privileges[i].Luid;
        if (!LookupPrivilegeNameA(nullptr, &luid, name, &size)) lstrcpyA(name, "?");
        if (!what.empty()) what += ", ";
        what += name;
        what += (newState->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) ? " enabled" : " disabled";
    }
    if (effectLog) effectLog->add("effect: AdjustTokenPrivileges(%s)", what.c_str());
    if (previousState && returnLength) *returnLength = 0;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

struct Redirection {
    const char* dll;
    const char* function;
    const void* recorder;
    bool required;
};

const Redirection redirections[] = {
    {"USER32.dll", "ExitWindowsEx", reinterpret_cast<const void*>(recordExitWindowsEx), true},
    {"KERNEL32.dll", "SetSystemPowerState", reinterpret_cast<const void*>(recordSetSystemPowerState), true},
    {"ADVAPI32.dll", "LookupPrivilegeValueA", reinterpret_cast<const void*>(recordLookupPrivilegeValueA), false},
    {"ADVAPI32.dll", "OpenProcessToken", reinterpret_cast<const void*>(recordOpenProcessToken), false},
    {"ADVAPI32.dll", "AdjustTokenPrivileges", reinterpret_cast<const void*>(recordAdjustTokenPrivileges), false},

    // What the machine can do, and what the user is told.
    {"KERNEL32.dll", "LoadLibraryW", reinterpret_cast<const void*>(standInLoadLibraryW), false},
    {"KERNEL32.dll", "GetProcAddress", reinterpret_cast<const void*>(standInGetProcAddress), false},
    {"USER32.dll", "MessageBoxW", reinterpret_cast<const void*>(standInMessageBoxW), false},
};

} // namespace

bool redirectSystemEffects(HMODULE module, HostLog& log)
{
    effectLog = &log;
    bool safe = true;
    for (const Redirection& redirection : redirections) {
        int slots = redirectImport(module, redirection.dll, redirection.function, redirection.recorder);
        log.add("plugin: import %s!%s %s", redirection.dll, redirection.function,
                slots ? "redirected to a recorder" : "not redirected");
        if (redirection.required && !slots) safe = false;
    }
    return safe;
}
