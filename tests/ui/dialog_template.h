// Reads an extended dialog template (DLGTEMPLATEEX) from a module's
// resources, so that tests can hold it against the intended layout.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TemplateItem {
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    int id;
    std::wstring windowClass;  // upper case; predefined ordinals become their names
    std::wstring text;
};

struct DialogTemplate {
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    std::wstring menu;
    std::wstring windowClass;
    std::wstring title;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::wstring typeface;
    std::vector<TemplateItem> items;
};

// False when the module has no such template in that language or it is not
// an extended template.
bool readDialogTemplate(HMODULE module, int id, WORD language, DialogTemplate* result);
