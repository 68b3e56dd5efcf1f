#include "plugin/menu_hook.h"

// Placeholder until the hook is built: never reports itself installed.
int MenuHook::install(PluginSettings*, HWND) { return 0; }
int MenuHook::uninstall() { return 0; }

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(menuHook.previousWindowProc, window, message, wParam, lParam);
}
