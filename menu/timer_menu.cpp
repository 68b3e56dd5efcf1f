#include "menu/timer_menu.h"

#include "common/plugin_context.h"
#include "menu/command_lookup.h"
#include "runtime/unique_resource.h"
#include "runtime/wide_text.h"

namespace {

// The item's text, the off item's and the minute items' patterns, and what
// follows the item's text while a timer runs. Each pattern's "%u" takes the
// minutes.
const char* caption()
{
    return uiText("スリープタイマー(&T)", "Sleep timer(&T)");
}

const char* offLabel()
{
    return uiText("オフ(&O)", "&Off");
}

const char* entryPattern(UINT minutes)
{
    return minutes == 1 ? uiText("%u 分後", "In %u minute") : uiText("%u 分後", "In %u minutes");
}

const char* minutesLeftPattern()
{
    return uiText(" - 残り %u 分", " - %u min left");
}

// wsprintfW writes at most 1024 characters; the texts here are far shorter.
size_t const textMax = 96;

// The pattern with its "%u" replaced by minutes, written at out; false when
// the pattern could not be converted.
bool formatMinutes(wchar_t* out, const char* pattern, UINT minutes)
{
    WideText const wide(pattern);
    if (!wide.get()) return false;
    wsprintfW(out, wide.get(), minutes);
    return true;
}

bool insertItem(HMENU popup, UINT position, UINT id, wchar_t* text)
{
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
    mii.fType = MFT_STRING;
    mii.wID = id;
    mii.dwTypeData = text;
    return InsertMenuItemW(popup, position, TRUE, &mii) != FALSE;
}

} // namespace

int TimerMenu::attach(HMENU menu, UINT anchorId, UINT firstId, const TimerMinutes& list)
{
    if (menu == hostMenu_ || !IsMenu(menu)) return 0;
    int const anchor = positionOfItem(menu, anchorId);
    if (anchor < 0) return 0;

    UniqueMenu popup(CreatePopupMenu());
    if (!popup) return 0;
    // Each id is searched from the one before, so that the popup's ids,
    // which the search in menu cannot see yet, never repeat.
    UINT const itemId = firstFreeCommandId(menu, firstId);
    UINT ids[timerEntriesMax + 1] = {};
    UINT id = itemId;
    UINT const count = list.count + 1;
    for (UINT entry = 0; entry < count; ++entry) {
        id = firstFreeCommandId(menu, id + 1);
        ids[entry] = id;
        wchar_t text[textMax];
        if (entry == 0) {
            WideText const off(offLabel());
            if (!off.get()) return 0;
            lstrcpynW(text, off.get(), textMax);
        } else if (!formatMinutes(text, entryPattern(list.minutes[entry - 1]), list.minutes[entry - 1])) {
            return 0;
        }
        if (!insertItem(popup.get(), entry, id, text)) return 0;
    }

    WideText const title(caption());
    if (!title.get()) return 0;
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_FTYPE;
    mii.fType = MFT_STRING;
    mii.wID = itemId;
    mii.hSubMenu = popup.get();
    mii.dwTypeData = const_cast<wchar_t*>(title.get());
    if (!InsertMenuItemW(menu, static_cast<UINT>(anchor + 1), TRUE, &mii)) return 0;

    if (hostMenu_) detach();
    popup_ = popup.release();
    hostMenu_ = menu;
    itemId_ = itemId;
    for (UINT entry = 0; entry < count; ++entry) {
        entryIds_[entry] = ids[entry];
        entryMinutes_[entry] = entry == 0 ? 0 : list.minutes[entry - 1];
    }
    entryCount_ = count;
    shownEntry_ = -1;
    return 1;
}

void TimerMenu::detach()
{
    // RemoveMenu hands the popup back, and only then is it this menu's to
    // destroy; a host's menu that has gone took the popup with it.
    if (hostMenu_ && RemoveMenu(hostMenu_, itemId_, MF_BYCOMMAND)) DestroyMenu(popup_);
    hostMenu_ = nullptr;
    popup_ = nullptr;
    itemId_ = 0;
    entryCount_ = 0;
    shownEntry_ = -1;
}

int TimerMenu::entryOf(UINT commandId) const
{
    for (UINT entry = 0; entry < entryCount_; ++entry) {
        if (entryIds_[entry] == commandId) return static_cast<int>(entry);
    }
    return -1;
}

UINT TimerMenu::minutesOf(int entry) const
{
    if (entry < 0 || static_cast<UINT>(entry) >= entryCount_) return 0;
    return entryMinutes_[entry];
}

void TimerMenu::show(int entry, UINT minutesLeft)
{
    if (!hostMenu_) return;
    if (entry == shownEntry_ && (entry == 0 || minutesLeft == shownMinutes_)) return;

    // By position: the popup holds the timer's items and nothing else.
    CheckMenuRadioItem(popup_, 0, entryCount_ - 1, static_cast<UINT>(entry), MF_BYPOSITION);

    WideText const title(caption());
    if (!title.get()) return;
    wchar_t text[textMax];
    lstrcpynW(text, title.get(), textMax);
    if (entry != 0) {
        int const length = lstrlenW(text);
        if (!formatMinutes(text + length, minutesLeftPattern(), minutesLeft)) return;
    }
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_STATE;
    mii.fState = entry != 0 ? MFS_CHECKED : 0;
    mii.dwTypeData = text;
    if (!SetMenuItemInfoW(hostMenu_, itemId_, FALSE, &mii)) return;
    shownEntry_ = entry;
    shownMinutes_ = minutesLeft;
}
