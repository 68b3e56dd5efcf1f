// The stand-in host's main window: an ANSI window whose popup main menu starts
// with the item 40041 and holds Exit (40001), a simulated player whose end of
// every track arrives at the window as message 0x402, which can be paused,
// stopped, and faded out and stopped (40147), the answer to the is-playing
// query, and the order of shutting down: quit for every plug-in,
// then the window goes (the modules are unloaded after that, by the owner of
// the PluginHost).
#pragma once

#include <windows.h>

#include <vector>

#include "host/player.h"
#include "runtime/unique_resource.h"

class HostLog;
class PluginHost;

struct HostOptions {
    std::vector<UINT> tracksMs{3000, 3000};   // STREAM_TRACK: a stream
    UINT fadeMs = 2000;                        // the fade-out before it stops
    // The window's end ends the thread's message loop (the executable); tests
    // keep their own loop running.
    bool postQuitOnDestroy = true;
    int x = 40;
    int y = 40;
    int width = 520;
    int height = 420;
    bool show = true;
};

class HostWindow {
public:
    HostWindow(HostLog& log, PluginHost& plugins) : log_(log), plugins_(plugins) {}
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool create(const HostOptions& options);

    HWND window() const { return window_; }
    HMENU mainMenu() const { return mainMenu_.get(); }
    Player& player() { return player_; }
    PluginHost& plugins() { return plugins_; }

    // The host's own window procedure: what a plug-in finds as the window's
    // procedure before it subclasses the window.
    static LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Opens the main menu at the screen point and returns when it has closed.
    void openMainMenu(POINT screenPoint);

    // The main menu's top-left corner when the host opens it by itself.
    POINT mainMenuPoint() const;

    // Ends the current track now, as its timer does.
    void endTrack();

    // What the Exit item does.
    void exit();

    bool closed() const { return closed_; }
    int configDepth() const { return configDepth_; }

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onCommand(WPARAM wParam, LPARAM lParam);
    void onTimer(UINT_PTR timer);
    void onTrackEnded();
    LRESULT onQuery(WPARAM wParam, LPARAM lParam);
    void onInitMenu(HMENU menu);
    void onContextMenu(LPARAM lParam);
    void onPaint();
    void onDestroy();

    HMENU buildMainMenu();

    HostLog& log_;
    PluginHost& plugins_;
    Player player_;
    HWND window_ = nullptr;
    UniqueMenu mainMenu_;
    bool postQuitOnDestroy_ = true;
    bool exiting_ = false;
    bool closed_ = false;
    int configDepth_ = 0;
};
