// Drives modal dialogs from inside their own message loop: a thread timer
// looks for the newest enabled dialog of this thread and hands it to the
// next queued step. Steps run one per tick, each once, in order.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

using DialogStep = std::function<void(HWND dialog)>;

class DialogDriver {
public:
    explicit DialogDriver(UINT periodMs = 10);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Queues a step for the next tick that finds a dialog.
    DialogDriver& then(DialogStep step);

    size_t stepsLeft() const { return steps_.size(); }

    // A dialog left open with no step queued for this long is ended with
    // -2 and the test fails, so a test never hangs on a forgotten dialog.
    DWORD idleLimitMs = 5000;

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    void tick();

    UINT_PTR timer_ = 0;
    std::deque<DialogStep> steps_;
    DWORD idleSince_ = 0;
};

// The newest visible, enabled dialog window of the calling thread; null
// when there is none.
HWND findActiveDialog();

// Counts the dialog windows created on this thread while it lives (a CBT
// hook), including dialogs that end before their loop ever runs.
class DialogCreationCounter {
public:
    DialogCreationCounter();
    ~DialogCreationCounter();
    DialogCreationCounter(const DialogCreationCounter&) = delete;
    DialogCreationCounter& operator=(const DialogCreationCounter&) = delete;

    int count() const;

private:
    HHOOK hook_ = nullptr;
};

// Text of a window, read with the wide functions.
std::wstring windowTextW(HWND window);

// A window's class name in capitals: BUTTON, EDIT, STATIC.
std::wstring upperClassName(HWND window);

// Text of a control of a dialog, read with the wide functions.
std::wstring dialogItemTextW(HWND dialog, int id);

// The same in code page 932, for comparing with the tests' narrow texts.
std::string dialogItemText(HWND dialog, int id);

// Presses a button the way a click does, from the dialog's own loop.
void pressButton(HWND dialog, int id);

// Presses a key in the focused control of the dialog, through the dialog's
// own loop (IsDialogMessage sees it as typed).
void pressKey(HWND dialog, UINT virtualKey);
