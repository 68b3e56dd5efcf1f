// Finding items of a menu by command id: where an item stands, and which ids
// are still free in a whole menu tree.
#pragma once

#include <windows.h>

// Position of the last item of menu with that command id; -1 when none
// (also for an empty menu), -2 when the item count cannot be had.
int positionOfCommand(HMENU menu, UINT commandId);

// The same, for any item with that id, an item that opens a submenu too.
int positionOfItem(HMENU menu, UINT itemId);

// The smallest id at or after start that no item of menu or its submenus uses.
UINT firstFreeCommandId(HMENU menu, UINT start);
