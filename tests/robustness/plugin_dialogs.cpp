#include "plugin_dialogs.h"

#include "res/resource.h"

namespace {

bool dialogHolds(HWND dialog, int id)
{
    char className[16] = {};
    GetClassNameA(dialog, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0 && GetDlgItem(dialog, id) != nullptr;
}

BOOL CALLBACK countCountdown(HWND window, LPARAM count)
{
    if (isCountdown(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

} // namespace

// The About box holds a control 1004 as well, but no button 3.
bool isCountdown(HWND dialog)
{
    return dialogHolds(dialog, IDC_COUNTDOWN_TEXT) && dialogHolds(dialog, IDC_COUNTDOWN_CANCEL);
}

bool isNotice(HWND dialog)
{
    return dialogHolds(dialog, IDC_NOTICE_DONT_SHOW);
}

bool isConfiguration(HWND dialog)
{
    return dialogHolds(dialog, IDC_CONFIG_SUBMENU);
}

int countdownsOpen()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countCountdown, reinterpret_cast<LPARAM>(&count));
    return count;
}
