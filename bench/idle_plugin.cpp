// The plug-in's own code, linked whole, behind entry points that do nothing:
// the same image and the same import table as gen_bramvel.dll. Against it,
// the load figure holds only what the plug-in's init does.
#include <windows.h>

#include "plugin/descriptor.h"

namespace {

int init() { return 0; }
void nothing() {}

PluginDescriptor descriptor = {HOST_GENERAL_PLUGIN_VERSION, "idle", init, nothing, nothing, nullptr, nullptr};

// Keeps the real entry points in the image, and with them every function
// they reach and every import; never called.
PluginDescriptor* volatile realDescriptor = &pluginDescriptor;

} // namespace

extern "C" __declspec(dllexport) PluginDescriptor* winampGetGeneralPurposePlugin()
{
    return realDescriptor ? &descriptor : nullptr;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
