// Letter case of the settings file's names, which are ASCII: only the ASCII
// letters fold, so no locale decides whether two names are the same.
#pragma once

inline wchar_t asciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}
