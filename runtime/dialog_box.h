// Modal dialogs from the template of one language. The module holds its
// templates in several; the one that the thread's UI language would pick
// follows the host's language, not the plug-in's.
#pragma once

#include <windows.h>

// Runs template id of instance in language as DialogBoxParamW runs a
// template: a Unicode dialog. -1 when instance holds no template id in that
// language, or the dialog cannot be made.
INT_PTR dialogBoxInLanguage(HINSTANCE instance, int id, LANGID language, HWND owner, DLGPROC procedure,
                            LPARAM parameter);
