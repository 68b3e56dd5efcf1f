// The module's four dialog templates as they are designed: the dialog's
// own fields and one row per control, in template (and tab) order.
#pragma once

#include <windows.h>

#include <vector>

struct ControlRow {
    int id;
    const wchar_t* windowClass;  // BUTTON, EDIT or STATIC
    DWORD style;                 // besides WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    const wchar_t* text;
    short x, y, cx, cy;
};

// Every template is Japanese only, at 0, 0, with no menu, the dialog class
// and the "MS Shell Dlg" typeface of weight 400, not italic.
struct DialogLayout {
    int id;
    DWORD style;
    DWORD exStyle;
    short cx, cy;
    const wchar_t* caption;
    WORD pointSize;
    BYTE charset;
    // The controls' classes are written as the predefined ordinals (the
    // script's PUSHBUTTON, LTEXT and the like), or else by name (CONTROL).
    bool classOrdinals;
    std::vector<ControlRow> controls;
};

// IDD_CONFIG, IDD_ABOUT, IDD_COUNTDOWN and IDD_NOTICE, in that order.
extern const DialogLayout dialogLayouts[4];

// The row of template id.
const DialogLayout& layoutOf(int id);
