#include "runtime/wide_text.h"

UniqueArray<wchar_t> widen(const char* text)
{
    int const length = MultiByteToWideChar(textCodePage, 0, text, -1, nullptr, 0);
    if (length <= 0) return UniqueArray<wchar_t>();
    UniqueArray<wchar_t> wide = allocateArray<wchar_t>(static_cast<size_t>(length));
    if (wide && MultiByteToWideChar(textCodePage, 0, text, -1, wide.get(), length) != length) wide.reset();
    return wide;
}

WideText::WideText(const char* text)
{
    // A buffer too short makes the conversion fail as a whole.
    if (text && MultiByteToWideChar(textCodePage, 0, text, -1, local_, localLength) > 0) {
        text_ = local_;
        return;
    }
    heap_ = widen(text);
    text_ = heap_.get();
}
