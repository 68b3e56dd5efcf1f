// A plug-in that does nothing and imports a function or a few from each DLL
// that gen_bramvel.dll imports from: the baseline for what loading and
// starting a small plug-in costs by itself.
#include <windows.h>
#include <shlwapi.h>

#include "common/host_interface.h"

namespace {

// Referenced so that the module imports from every DLL the real one does;
// never called.
void* volatile imports[] = {
    reinterpret_cast<void*>(&CallWindowProcA),
    reinterpret_cast<void*>(&GetVersionExA),
    reinterpret_cast<void*>(&AdjustTokenPrivileges),
    reinterpret_cast<void*>(&PathRenameExtensionA),
    reinterpret_cast<void*>(&GetFileVersionInfoSizeA),
};

int init() { return imports[0] ? 0 : 1; }
void config() {}
void quit() {}

PluginDescriptor descriptor = {HOST_GENERAL_PLUGIN_VERSION, "null", init, config, quit, nullptr, nullptr};

} // namespace

extern "C" __declspec(dllexport) PluginDescriptor* winampGetGeneralPurposePlugin()
{
    return &descriptor;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
