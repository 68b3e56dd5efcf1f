// A module without a version resource: the About box of a plug-in built
// without one shows empty lines.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
