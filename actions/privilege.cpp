// The shutdown privilege, held only for the duration of one platform call.
#include "actions/actions.h"
#include "actions/system_calls.h"
#include "common/plugin_context.h"
#include "runtime/unique_resource.h"

namespace {

const char shutdownPrivilegeName[] = "SeShutdownPrivilege";

struct TokenReleaser {
    void operator()(HANDLE token) const { systemCalls.closeHandle(token); }
};
using UniqueToken = UniqueResource<HANDLE, TokenReleaser>;

} // namespace

int setPrivilege(const char* privilegeName, int enable)
{
    TOKEN_PRIVILEGES record = {};
    record.PrivilegeCount = 1;
    if (!systemCalls.lookupPrivilegeValueA(nullptr, privilegeName, &record.Privileges[0].Luid)) return 0;
    record.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;

    UniqueToken token;
    if (!systemCalls.openProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, token.put())) return 0;

    // AdjustTokenPrivileges' own result: a partial adjustment, which it
    // reports only through the last error, counts as done.
    return systemCalls.adjustTokenPrivileges(token.get(), FALSE, &record, 0, nullptr, nullptr);
}

int callWithShutdownPrivilege(ExitFunction exitFunction, UINT flags, DWORD reserved)
{
    // Only the NT family has privileges; elsewhere the call needs none.
    bool const needsPrivilege = pluginContext.version->dwPlatformId == VER_PLATFORM_WIN32_NT;
    int enabled = needsPrivilege ? setPrivilege(shutdownPrivilegeName, 1) : 0;
    // Made without the privilege too when enabling failed: the call then
    // reports its own failure.
    int result = exitFunction(flags, reserved);
    // Read at once: the failure's reason is the call's, not the release's.
    DWORD const error = GetLastError();
    if (enabled) setPrivilege(shutdownPrivilegeName, 0);
    SetLastError(error);
    return result;
}
