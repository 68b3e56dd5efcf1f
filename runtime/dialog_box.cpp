#include "runtime/dialog_box.h"

INT_PTR dialogBoxInLanguage(HINSTANCE instance, int id, LANGID language, HWND owner, DLGPROC procedure,
                            LPARAM parameter)
{
    HRSRC found = FindResourceExW(instance, reinterpret_cast<LPCWSTR>(RT_DIALOG), MAKEINTRESOURCEW(id), language);
    if (!found) return -1;
    HGLOBAL loaded = LoadResource(instance, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return -1;
    return DialogBoxIndirectParamW(instance, static_cast<const DLGTEMPLATE*>(data), owner, procedure, parameter);
}
