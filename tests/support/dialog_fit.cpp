#include "support/dialog_fit.h"

#include <string>

#include "support/dialog_driver.h"

namespace {

// Room the dialog manager's controls keep for themselves, in pixels: a
// check box's box and the gap behind it, a button's edges, a group box's
// caption indent on both sides.
int const checkBoxRoom = 18;
int const buttonEdges = 8;
int const groupIndent = 16;


// The text's size when drawn into width pixels, wrapped or on one line.
SIZE measure(HWND control, const std::wstring& text, int width, bool wraps)
{
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

std::vector<std::string> textsThatDoNotFit(HWND dialog)
{
    std::vector<std::string> found;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        std::wstring const text = windowTextW(control);
        if (text.empty()) continue;
        std::wstring const kind = upperClassName(control);
        DWORD const style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        RECT client = {};
        GetClientRect(control, &client);
        int width = client.right;
        int height = client.bottom;
        bool wraps = true;
        // A group box's caption stands on its frame, above the room inside.
        bool checksHeight = true;
        if (kind == L"BUTTON") {
            DWORD const type = style & BS_TYPEMASK;
            wraps = (style & BS_MULTILINE) != 0;
            if (type == BS_GROUPBOX) {
                width -= groupIndent;
                wraps = false;
                checksHeight = false;
            } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                       type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
                width -= checkBoxRoom;
            } else {
                width -= buttonEdges;
                height -= buttonEdges;
            }
        } else if (kind == L"STATIC") {
            wraps = (style & SS_CENTERIMAGE) == 0 && (style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
        } else {
            continue;
        }
        SIZE const needed = measure(control, text, width, wraps);
        if (needed.cx > width || (checksHeight && needed.cy > height)) {
            char line[256] = {};
            wsprintfA(line, "control %d needs %dx%d, has %dx%d", GetDlgCtrlID(control),
                      static_cast<int>(needed.cx), static_cast<int>(needed.cy), width, height);
            found.push_back(line);
        }
    }
    return found;
}
