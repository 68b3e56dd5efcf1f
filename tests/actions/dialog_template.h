// Reads an extended dialog template (DLGTEMPLATEEX) of a module back into
// plain values, so that tests can compare a template with what it must be.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TemplateItem {
    DWORD id;
    std::wstring className;  // "#128" style for a predefined class ordinal
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::wstring text;
};

struct DialogTemplate {
    bool found = false;
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu;
    std::wstring className;
    std::wstring caption;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring typeface;
    std::vector<TemplateItem> items;
};

// The template of id in the given language; found is false when the module
// has none.
DialogTemplate readDialogTemplate(HMODULE module, int id, LANGID language);

// Every language in which the module holds the dialog template id.
std::vector<LANGID> dialogTemplateLanguages(HMODULE module, int id);
