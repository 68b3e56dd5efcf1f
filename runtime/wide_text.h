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

// text as UTF-16 for the length of a call or two: on the stack when it is
// short, as every text of the plug-in's tables is, so that it is there even
// when the heap refuses; widened on the heap otherwise. get() is null only
// when a long text's block was refused, or for a null text.
class WideText {
public:
    explicit WideText(const char* text);
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;

    const wchar_t* get() const { return text_; }

    // The room on the stack, the terminator included.
    static constexpr int localLength = 128;

private:
    wchar_t local_[localLength];
    UniqueArray<wchar_t> heap_;
    const wchar_t* text_ = nullptr;
};
