#include "host/moved_time.h"

#include "host/import_redirect.h"

namespace {

MovedTime* active = nullptr;

// Windows' shortest timer period.
UINT const quickPeriodMs = USER_TIMER_MINIMUM;

} // namespace

MovedTime::MovedTime()
{
    active = this;
}

MovedTime::~MovedTime()
{
    if (active == this) active = nullptr;
}

bool MovedTime::install(HMODULE module)
{
    return redirectImport(module, "KERNEL32.dll", "GetTickCount", reinterpret_cast<const void*>(getTickCount)) &&
           redirectImport(module, "USER32.dll", "SetTimer", reinterpret_cast<const void*>(setTimer)) &&
           redirectImport(module, "USER32.dll", "KillTimer", reinterpret_cast<const void*>(killTimer));
}

DWORD WINAPI MovedTime::getTickCount()
{
    if (!active) return GetTickCount();
    ++active->clockReads_;
    return active->now_;
}

UINT_PTR WINAPI MovedTime::setTimer(HWND window, UINT_PTR id, UINT periodMs, TIMERPROC procedure)
{
    if (window || !active) return SetTimer(window, id, periodMs, procedure);
    if (active->refuseTimers) return 0;
    UINT_PTR const made = SetTimer(nullptr, id, quickPeriodMs, procedure);
    if (made) active->threadTimers_.insert(made);
    return made;
}

BOOL WINAPI MovedTime::killTimer(HWND window, UINT_PTR id)
{
    if (!window && active) active->threadTimers_.erase(id);
    return KillTimer(window, id);
}
