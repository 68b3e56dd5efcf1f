// A group of mutually exclusive items placed into a menu that someone else
// owns: flat behind an anchor item, or folded into one submenu.
#pragma once

#include <windows.h>

#include "settings/catalogue.h"

struct RadioMenuItem {
    RadioMenuItem* next;      // the next older item
    const char* label;        // borrowed
    ActionProc proc;          // null for a no-action item
    UINT commandId;
};

class RadioMenu {
public:
    constexpr RadioMenu() = default;
    ~RadioMenu();
    RadioMenu(const RadioMenu&) = delete;
    RadioMenu& operator=(const RadioMenu&) = delete;

    UINT attach(HMENU menu, UINT anchor, int anchorIsPosition, const char* caption, int submenuMode);
    void detach();
    UINT addItem(const char* label, ActionProc proc);
    int select(UINT commandId);
    UINT selectedId() const;
    int clearSelection();
    int runSelected(int clearAfter = 0);

    HMENU hostMenu = nullptr;
    RadioMenuItem* items = nullptr;        // newest first
    RadioMenuItem* selectedItem = nullptr;
    HMENU targetMenu = nullptr;
    UINT lastId = 0;
    int submenuMode = 0;
    const char* caption = nullptr;         // borrowed
    UINT submenuItemId = 0;
    HMENU createdSubmenu = nullptr;        // owned
    int busy = 0;
};

// Position of the last item of menu with that command id; -1 when none, -2
// when the item count cannot be had.
int positionOfCommand(HMENU menu, UINT commandId);

// The smallest id at or after start that no item of menu or its submenus uses.
UINT firstFreeCommandId(HMENU menu, UINT start);
