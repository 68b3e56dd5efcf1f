// The sleep timer's submenu in a menu that someone else owns: one item that
// opens a popup of radio items, off first, then one item per entry of the
// minute list. While a timer runs, the item's text tells the minutes left.
#pragma once

#include <windows.h>

#include "common/records.h"

class TimerMenu {
public:
    constexpr TimerMenu() = default;
    TimerMenu(const TimerMenu&) = delete;
    TimerMenu& operator=(const TimerMenu&) = delete;

    // Puts the item right behind the item anchorId of menu, with the items'
    // ids free in the whole menu tree and none below firstId. 1 when done; 0
    // when it stands in menu already, when menu has no such anchor, or when
    // the items could not be made, and then nothing has changed.
    int attach(HMENU menu, UINT anchorId, UINT firstId, const TimerMinutes& list);

    // Takes the item, its popup and their items out of the menu they are in.
    void detach();

    // The entry whose item has commandId: 0 for off, 1 to the list's count
    // for its minutes; -1 for any other id.
    int entryOf(UINT commandId) const;

    // The minutes that entry's item offers; 0 for off and any other entry.
    UINT minutesOf(int entry) const;

    // Puts the radio mark on entry and titles the item: with minutesLeft
    // while entry is not off.
    void show(int entry, UINT minutesLeft);

    HMENU hostMenu() const { return hostMenu_; }
    UINT itemId() const { return itemId_; }

private:
    HMENU hostMenu_ = nullptr;
    // Belongs to the host's menu once the item stands in it: destroying that
    // menu destroys the popup with it, so nothing here destroys it after the
    // host's menu may have gone.
    HMENU popup_ = nullptr;
    UINT itemId_ = 0;
    UINT entryIds_[timerEntriesMax + 1] = {};
    UINT entryMinutes_[timerEntriesMax + 1] = {};
    UINT entryCount_ = 0;     // off included
    int shownEntry_ = -1;     // what show last put in place; -1 nothing yet
    UINT shownMinutes_ = 0;
};
