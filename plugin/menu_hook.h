// The subclass of the host's main window: builds the group in the host's main
// menu, follows the user's choice and runs it once playback has finished.
#pragma once

#include <windows.h>

#include "menu/radio_menu.h"
#include "settings/catalogue.h"

class MenuHook : public RadioMenu {
public:
    constexpr MenuHook() = default;

    int install(PluginSettings* settings, HWND window);

    // Takes the hook out of service for good: from now on every message only
    // passes through. Puts the host's procedure back when this hook is still
    // the window's procedure; another subclass installed later is left alone,
    // and the module then stays loaded, since that subclass goes on calling
    // windowProc.
    int uninstall();

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hostWindow = nullptr;
    WNDPROC previousWindowProc = nullptr;
    PluginSettings* settings = nullptr;
    int rebuildPending = 0;
    int retired = 0;          // 1 after uninstall: messages only pass through

private:
    void onCommand(WPARAM wParam);
    void onInitMenu(HMENU menu);
    void onTrackEnded();
};

extern MenuHook menuHook;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
