// The tests' narrow texts are code page 932, as the plug-in's are, whatever
// the ANSI code page of the locale they run in. Texts read back from windows
// and menus through the wide functions are compared with them after an
// exact conversion: a character that code page 932 does not hold becomes
// "?", never a look-alike.
#pragma once

#include <string>

std::string toCodePage932(const std::wstring& text);
std::wstring fromCodePage932(const std::string& text);
