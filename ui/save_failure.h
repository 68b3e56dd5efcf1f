// The message that the configuration dialog's settings could not be written
// to the settings file: they stay in force until the host exits, and the
// next OK tries the file again.
#pragma once

#include <windows.h>

// The box's flags: owned, so that the user answers it before going on.
UINT const saveFailureMessageType = MB_OK | MB_ICONWARNING;

// Shows, owned by owner, in the language of the user interface, that the
// settings could not be saved, the file's path, and the system's text for
// error; returns once the user has closed the box.
void showSaveFailure(HWND owner, const wchar_t* path, DWORD error);
