// The six things that can happen once playback has finished. Each runs its
// countdown first and performs its effect only when the countdown ran out.
#pragma once

#include <windows.h>

int exitHostAction();
int shutdownAction();
int rebootAction();
int logoffAction();
int standbyAction();
int hibernateAction();

using ExitFunction = BOOL (*)(UINT flags, DWORD reserved);

// Calls exitFunction(flags, reserved) with the shutdown privilege enabled
// around it on the NT family.
int callWithShutdownPrivilege(ExitFunction exitFunction, UINT flags, DWORD reserved);

// Enables or disables one named privilege of the current process's token.
int setPrivilege(const char* privilegeName, int enable);
