// Where the settings file lives. A file beside the module stays where it is,
// so that installed copies and hand-written files keep working; otherwise a
// host that names its own settings folder gets the file in that folder's
// Plugins subfolder, where a host installed under Program Files keeps what
// it writes; a host that names none gets it beside the module.
#pragma once

#include <windows.h>

// The settings file's path into path, which holds MAX_PATH characters: the
// module's own name with the extension .ini, beside the module or in the
// host's folder as above. True for the host's folder, whose Plugins folder
// is made only once a value is written into the file.
bool chooseSettingsFile(HINSTANCE module, HWND hostWindow, wchar_t* path);
