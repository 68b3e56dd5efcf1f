#include "ui/about_dialog.h"

#include "common/plugin_context.h"
#include "res/resource.h"
#include "runtime/unique_resource.h"
#include "runtime/wide_text.h"

namespace {

// Signed on purpose: the owner may lie partly off screen, at negative
// coordinates, and the box goes over it all the same, not onto the screen.
void centreOver(HWND dialog, const RECT& owner)
{
    RECT own = {};
    if (!GetWindowRect(dialog, &own)) return;
    int x = (owner.left + owner.right + own.left - own.right) / 2;
    int y = (owner.top + owner.bottom + own.top - own.bottom) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// A value of the string table that prefix names ("\StringFileInfo\llllcccc\");
// null when the block lacks it.
const char* queryString(const char* block, const char* prefix, const char* name)
{
    char subBlock[64] = {};
    if (lstrlenA(prefix) + lstrlenA(name) >= static_cast<int>(sizeof subBlock)) return nullptr;
    lstrcpyA(subBlock, prefix);
    lstrcatA(subBlock, name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block, subBlock, &value, &length) || !value || length == 0) return nullptr;
    return static_cast<const char*>(value);
}

void fillLines(HWND dialog)
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileNameA(pluginContext.host->moduleInstance, path, MAX_PATH)) return;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) return;
    UniqueArray<char> block = allocateArray<char>(size);
    if (!block || !GetFileVersionInfoA(path, 0, size, block.get())) return;

    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.get(), "\\VarFileInfo\\Translation", &value, &length) || !value ||
        length < sizeof(Translation)) {
        return;
    }
    const Translation* first = static_cast<const Translation*>(value);
    char prefix[32] = {};
    wsprintfA(prefix, "\\StringFileInfo\\%04x%04x\\", first->language, first->codePage);

    if (const char* product = queryString(block.get(), prefix, "ProductName")) {
        SendDlgItemMessageA(dialog, IDC_ABOUT_PRODUCT, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(product));
    }
    if (const char* version = queryString(block.get(), prefix, "ProductVersion")) {
        // wsprintfA writes at most 1024 characters.
        char line[1024] = {};
        wsprintfA(line, "ver. %s", version);
        SendDlgItemMessageA(dialog, IDC_ABOUT_VERSION, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
    }
    if (const char* notice = queryString(block.get(), prefix, "LegalCopyright")) {
        SendDlgItemMessageA(dialog, IDC_ABOUT_COPYRIGHT, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(notice));
    }
}

// Which file the settings are read from and written to, which depends on
// the host (see plugin/settings_place.h); wide, since the path may hold
// characters outside the ANSI code page.
void showSettingsFile(HWND dialog)
{
    const wchar_t* path = pluginContext.settingsFile;
    if (!path || !path[0]) return;
    UniqueArray<wchar_t> label = widen(uiText("設定ファイル:", "Settings file:"));
    if (!label) return;
    int const labelLength = lstrlenW(label.get());
    int const length = labelLength + 2 + lstrlenW(path);
    UniqueArray<wchar_t> text = allocateArray<wchar_t>(static_cast<size_t>(length) + 1);
    if (!text) return;
    lstrcpyW(text.get(), label.get());
    lstrcatW(text.get(), L"\r\n");
    lstrcatW(text.get(), path);
    SetDlgItemTextW(dialog, IDC_ABOUT_SETTINGS_FILE, text.get());
}

INT_PTR onInitDialog(HWND dialog, LPARAM lParam)
{
    if (const RECT* owner = reinterpret_cast<const RECT*>(lParam)) centreOver(dialog, *owner);
    fillLines(dialog);
    showSettingsFile(dialog);
    return FALSE;
}

// Only OK (or Enter, which the dialog manager turns into IDOK) closes the box;
// IDCANCEL from Esc or the close box is left to the default handling, which
// does nothing with it.
INT_PTR onCommand(HWND dialog, WPARAM wParam)
{
    if (LOWORD(wParam) != IDOK) return FALSE;
    EndDialog(dialog, IDOK);
    return TRUE;
}

} // namespace

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog, lParam);
    case WM_COMMAND:
        return onCommand(dialog, wParam);
    default:
        return FALSE;
    }
}
