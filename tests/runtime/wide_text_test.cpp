// The tables' narrow texts reach the system as UTF-16, converted from code
// page 932 whatever the ANSI code page of the machine is.
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/wide_text.h"

namespace {

TEST(Widen, ConvertsCodePage932AndAsciiTextsWhateverTheAnsiCodePage)
{
    struct Case {
        const char* text;
        const wchar_t* expected;
    };
    Case const cases[] = {
        {"再生完了後(&F)", L"\u518d\u751f\u5b8c\u4e86\u5f8c(&F)"},
        {"スタンバイ(&S)", L"\u30b9\u30bf\u30f3\u30d0\u30a4(&S)"},
        {"Sh&ut down", L"Sh&ut down"},
        {"", L""},
    };
    for (const Case& c : cases) {
        UniqueArray<wchar_t> wide = widen(c.text);
        ASSERT_TRUE(wide);
        EXPECT_STREQ(wide.get(), c.expected);
    }
}

} // namespace
