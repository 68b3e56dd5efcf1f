// The About box (template 102): product name, version line and legal notice
// from the module's own version resource, and the settings file in use,
// centred over a given rectangle.
#pragma once

#include <windows.h>

// The dialog procedure of template 102. lParam of WM_INITDIALOG points at the
// screen rectangle to centre the box over (the configuration dialog's).
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
