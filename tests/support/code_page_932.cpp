#include "support/code_page_932.h"

#include <windows.h>

std::string toCodePage932(const std::wstring& text)
{
    if (text.empty()) return std::string();
    int const size = static_cast<int>(text.size());
    int const length = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, text.data(), size, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

std::wstring fromCodePage932(const std::string& text)
{
    if (text.empty()) return std::wstring();
    int const size = static_cast<int>(text.size());
    int const length = MultiByteToWideChar(932, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(932, 0, text.data(), size, &wide[0], length);
    return wide;
}
