// The system's own text for an error code, as the plug-in's boxes show it.
#pragma once

#include <windows.h>

#include <string>

// The text for code in language, without the line break that ends it; empty
// when the system has none in that language.
std::wstring systemText(DWORD code, LANGID language);
