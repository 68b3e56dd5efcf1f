#include "menu/radio_menu.h"

// Placeholder until the group is built.
RadioMenu::~RadioMenu() {}
UINT RadioMenu::attach(HMENU, UINT, int, const char*, int) { return 0; }
void RadioMenu::detach() {}
UINT RadioMenu::addItem(const char*, ActionProc) { return 0; }
int RadioMenu::select(UINT) { return 0; }
UINT RadioMenu::selectedId() const { return 0; }
int RadioMenu::clearSelection() { return 1; }
int RadioMenu::runSelected(int) { return 0; }
int positionOfCommand(HMENU, UINT) { return -1; }
UINT firstFreeCommandId(HMENU, UINT start) { return start; }
