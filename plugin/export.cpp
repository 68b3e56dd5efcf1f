// The one export the host looks for, and the DLL entry point.
#include <windows.h>

#include "plugin/descriptor.h"

extern "C" __declspec(dllexport) PluginDescriptor* winampGetGeneralPurposePlugin()
{
    return &pluginDescriptor;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
