#include "support/dialog_driver.h"

#include "host/code_page_932.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

DialogDriver* activeDriver = nullptr;
int createdDialogs = 0;

bool isDialog(HWND window)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

BOOL CALLBACK collectNewest(HWND window, LPARAM lParam)
{
    // Windows come newest first in the z-order of the thread's top-level
    // windows; a modal dialog's owner is disabled while it runs.
    if (isDialog(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(lParam) = window;
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK countCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        if (create->lpcs->lpszClass == MAKEINTATOM(32770) ||
            (HIWORD(reinterpret_cast<UINT_PTR>(create->lpcs->lpszClass)) != 0 &&
             lstrcmpA(create->lpcs->lpszClass, "#32770") == 0)) {
            ++createdDialogs;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

HWND findActiveDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), collectNewest, reinterpret_cast<LPARAM>(&found));
    return found;
}

DialogDriver::DialogDriver(UINT periodMs)
{
    activeDriver = this;
    timer_ = SetTimer(nullptr, 0, periodMs, onTimer);
}

DialogDriver::~DialogDriver()
{
    if (timer_) KillTimer(nullptr, timer_);
    activeDriver = nullptr;
    EXPECT_EQ(steps_.size(), 0u) << "steps queued for dialogs that never opened";
}

DialogDriver& DialogDriver::then(DialogStep step)
{
    steps_.push_back(std::move(step));
    return *this;
}

void CALLBACK DialogDriver::onTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (activeDriver) activeDriver->tick();
}

void DialogDriver::tick()
{
    HWND dialog = findActiveDialog();
    if (!dialog) {
        idleSince_ = 0;
        return;
    }
    if (steps_.empty()) {
        DWORD now = GetTickCount();
        if (!idleSince_) idleSince_ = now;
        if (now - idleSince_ > idleLimitMs) {
            ADD_FAILURE() << "a dialog stayed open with no step left: ending it";
            EndDialog(dialog, -2);
            idleSince_ = 0;
        }
        return;
    }
    idleSince_ = 0;
    // Taken off the queue first: a step that opens a nested modal dialog
    // lets the next tick run the next step inside it.
    DialogStep step = std::move(steps_.front());
    steps_.pop_front();
    step(dialog);
}

DialogCreationCounter::DialogCreationCounter()
{
    createdDialogs = 0;
    hook_ = SetWindowsHookExA(WH_CBT, countCreation, nullptr, GetCurrentThreadId());
}

DialogCreationCounter::~DialogCreationCounter()
{
    if (hook_) UnhookWindowsHookEx(hook_);
}

int DialogCreationCounter::count() const
{
    return createdDialogs;
}

std::wstring windowTextW(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring upperClassName(HWND window)
{
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    std::wstring upper = name;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    return upper;
}

std::wstring dialogItemTextW(HWND dialog, int id)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

std::string dialogItemText(HWND dialog, int id)
{
    return cp932FromWide(dialogItemTextW(dialog, id));
}

void pressButton(HWND dialog, int id)
{
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void pressKey(HWND dialog, UINT virtualKey)
{
    HWND focus = GetFocus();
    HWND target = (focus && (focus == dialog || IsChild(dialog, focus))) ? focus : dialog;
    PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
    PostMessageA(target, WM_KEYUP, virtualKey, 0xC0000001);
}
