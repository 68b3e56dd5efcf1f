// Reads an extended dialog template (DLGTEMPLATEEX) of a module back into
// plain values, so that tests can hold a template against what it must be.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TemplateItem {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    std::wstring className;    // as written: "#128" for a predefined class ordinal
    std::wstring windowClass;  // upper case; predefined ordinals become their names
    std::wstring text;
};

struct DialogTemplate {
    bool found = false;     // the module holds the template in that language
    bool extended = false;  // it is a DLGTEMPLATEEX
    bool complete = false;  // every field it announces lies inside the resource
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu;       // empty for none, "#n" for an ordinal
    std::wstring className;  // empty for the dialog class, "#n" for an ordinal
    std::wstring caption;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring typeface;
    std::vector<TemplateItem> items;
};

// The template of id in the given language.
DialogTemplate readDialogTemplate(HMODULE module, int id, LANGID language);

// Every language in which the module holds the dialog template id.
std::vector<LANGID> dialogTemplateLanguages(HMODULE module, int id);
