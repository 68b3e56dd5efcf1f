// Holds a dialog template of this executable, and a dialog that the dialog
// manager built from it, against the template's layout.
#pragma once

#include <windows.h>

#include <vector>

#include "support/dialog_layouts.h"

// The template in language: every field of the dialog and of each control.
void expectTemplate(const DialogLayout& layout, LANGID language = japaneseTemplate);

// A control's text that the dialog procedure writes while it initialises:
// the text it must show, or null for whatever it wrote.
struct WrittenText {
    int id;
    const wchar_t* text;
};

// The dialog's windows: its caption, styles and client size, and each
// control's id, class, styles, text and place, in template order.
// The texts are those of the template in language.
void expectBuiltDialog(HWND dialog, const DialogLayout& layout, const std::vector<WrittenText>& written = {},
                       LANGID language = japaneseTemplate);
