#include "support/in_host/later_subclass.h"

namespace {

LaterSubclass* current = nullptr;
WNDPROC currentPrevious = nullptr;

} // namespace

LaterSubclass::LaterSubclass(HWND window) : window_(window)
{
    current = this;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&LaterSubclass::procedure)));
    currentPrevious = previous_;
}

LaterSubclass::~LaterSubclass()
{
    if (IsWindow(window_) && previous_ &&
        reinterpret_cast<WNDPROC>(GetWindowLongA(window_, GWL_WNDPROC)) == &LaterSubclass::procedure) {
        SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG>(previous_));
    }
    if (current == this) current = nullptr;
}

LRESULT CALLBACK LaterSubclass::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (current) ++current->calls_;
    return CallWindowProcA(currentPrevious, window, message, wParam, lParam);
}
