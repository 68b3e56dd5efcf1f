// The plug-in's dialogs among this thread's windows, told apart by the
// controls they hold.
#pragma once

#include <windows.h>

bool isCountdown(HWND dialog);
bool isNotice(HWND dialog);
bool isConfiguration(HWND dialog);

// How many countdown dialogs of this thread exist now.
int countdownsOpen();
