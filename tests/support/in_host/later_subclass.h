// Another plug-in's subclass of the host's window, installed after this
// plug-in's hook: it counts the messages it sees and passes them on. One at
// a time.
#pragma once

#include <windows.h>

class LaterSubclass {
public:
    explicit LaterSubclass(HWND window);
    // Takes itself out first, as the other plug-in would at the host's end,
    // when the window is still there.
    ~LaterSubclass();
    LaterSubclass(const LaterSubclass&) = delete;
    LaterSubclass& operator=(const LaterSubclass&) = delete;

    // Whether it stands in the window's chain.
    bool installed() const { return previous_ != nullptr; }

    // Messages seen since it was installed.
    int calls() const { return calls_; }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window_;
    WNDPROC previous_ = nullptr;
    int calls_ = 0;
};
