// The subclass of the host's main window: builds the group in the host's main
// menu, follows the user's choice and runs it once playback has finished.
#pragma once

#include <windows.h>

#include "common/records.h"
#include "menu/radio_menu.h"
#include "plugin/window_subclass.h"

class MenuHook : public RadioMenu {
public:
    constexpr MenuHook() = default;

    // Subclasses window with the settings' hookWndProc; 1 when done, 0 when
    // the window refused it or the hook is installed already.
    int install(PluginSettings* liveSettings, HWND window)
    {
        if (subclass.previous()) return 0;
        settings = liveSettings;
        return subclass.install(window, liveSettings->hookWndProc);
    }

    // Takes the hook out of service for good: quit has saved the settings,
    // and nothing the window receives from now on may move the choice or
    // start an action. Every message only passes through.
    int uninstall() { return subclass.uninstall(); }

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The end of playback: the fall-back, then the chosen action. Also the
    // sleep timer's road once it has stopped playback.
    void onTrackEnded();

    WindowSubclass subclass;
    PluginSettings* settings = nullptr;
    int rebuildPending = 0;
    // The fall-back commands posted and not received yet, all of one id:
    // they arrive as WM_COMMAND like a pick, but are none.
    UINT fallBackId = 0;
    int fallBacksPending = 0;

private:
    void onCommand(WPARAM wParam);
    void onInitMenu(HMENU menu);
    void showAvailability(HMENU menu);
    bool receivedFallBack(UINT id);
};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
