// The texts of the plug-in's own tables are code page 932 (the Japanese
// ones) or ASCII (the English ones), whatever the system's ANSI code page
// is; the system takes its texts as UTF-16.
#pragma once

#include <windows.h>

#include "runtime/unique_resource.h"

// The code page of every narrow text the plug-in carries.
UINT const textCodePage = 932;

// text as UTF-16, converted from textCodePage; null when the heap refuses.
UniqueArray<wchar_t> widen(const char* text);
