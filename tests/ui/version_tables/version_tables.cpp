// A module whose version resource holds a German and an English string
// table, in that order, and no Japanese one: the About box reads the table
// of its language, or else the first.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
