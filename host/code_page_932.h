// The narrow texts of the stand-in host and of the tests are code page 932,
// as the plug-in's are, whatever the ANSI code page of the locale they run
// in. Texts read back through the wide functions are compared with them
// after an exact conversion: a character that code page 932 does not hold
// becomes "?", never a look-alike.
#pragma once

#include <windows.h>

#include <string>

inline std::string narrowFromWide(UINT codePage, DWORD flags, const std::wstring& wide)
{
    if (wide.empty()) return std::string();
    int const size = static_cast<int>(wide.size());
    int const length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(codePage, flags, wide.data(), size, &text[0], length, nullptr, nullptr);
    return text;
}

// UTF-16 as code page 932.
inline std::string cp932FromWide(const std::wstring& text)
{
    return narrowFromWide(932, WC_NO_BEST_FIT_CHARS, text);
}

// Code page 932 text as UTF-16.
inline std::wstring wideFromCp932(const std::string& text)
{
    if (text.empty()) return std::wstring();
    int const size = static_cast<int>(text.size());
    int const length = MultiByteToWideChar(932, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(932, 0, text.data(), size, &wide[0], length);
    return wide;
}

// Code page 932 text as UTF-8.
inline std::string utf8FromCp932(const std::string& text)
{
    return narrowFromWide(CP_UTF8, 0, wideFromCp932(text));
}

// UTF-16 in the ANSI code page, as an older host answers in it.
inline std::string ansiFromWide(const std::wstring& text)
{
    return narrowFromWide(CP_ACP, 0, text);
}
