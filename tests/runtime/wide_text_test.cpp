// The plug-in's narrow texts as UTF-16: converted from code page 932 whatever
// the locale's ANSI code page is, on the stack when they are short.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/wide_text.h"
#include "support/test_heap.h"

namespace {

struct Case {
    const char* name;
    const char* text;
    const wchar_t* wide;
};

const Case cases[] = {
    {"Japanese label", "シャットダウン(&U)", L"シャットダウン(&U)"},
    // "ソ" and "表" end in 0x5C, the byte of a backslash.
    {"Japanese with trail bytes of 0x5C", "ソフト表", L"ソフト表"},
    {"English", "When playback &finishes - Sh&ut down", L"When playback &finishes - Sh&ut down"},
    {"empty", "", L""},
};

TEST(WideText, ConvertsFromCodePage932WhateverTheAnsiCodePage)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniqueArray<wchar_t> widened = widen(c.text);
        ASSERT_NE(widened.get(), nullptr);
        EXPECT_EQ(std::wstring(widened.get()), c.wide);
        WideText text(c.text);
        ASSERT_NE(text.get(), nullptr);
        EXPECT_EQ(std::wstring(text.get()), c.wide);
    }
}

TEST(WideText, ShortTextsNeedNoHeapAndLongOnesTakeOneBlock)
{
    std::string const longest(WideText::localLength - 1, 'x');
    std::string const tooLong(WideText::localLength, 'x');
    int const before = testHeap::allocations();
    int const blocks = testHeap::liveBlocks();
    {
        WideText text(longest.c_str());
        EXPECT_EQ(std::wstring(text.get()), std::wstring(longest.begin(), longest.end()));
        EXPECT_EQ(testHeap::allocations(), before);
    }
    {
        WideText text(tooLong.c_str());
        EXPECT_EQ(std::wstring(text.get()), std::wstring(tooLong.begin(), tooLong.end()));
        EXPECT_EQ(testHeap::allocations(), before + 1);
        EXPECT_EQ(testHeap::liveBlocks(), blocks + 1) << "held while the text lives";
    }
    EXPECT_EQ(testHeap::liveBlocks(), blocks);
}

TEST(WideText, WhenTheHeapRefusesOnlyLongTextsAreMissing)
{
    std::string const tooLong(WideText::localLength, 'x');
    testHeap::Refusal refuse(0, testHeap::everyAllocation);
    WideText shortText("再生完了後(&F)");
    ASSERT_NE(shortText.get(), nullptr);
    EXPECT_EQ(std::wstring(shortText.get()), L"再生完了後(&F)");
    EXPECT_EQ(WideText(tooLong.c_str()).get(), nullptr);
    EXPECT_EQ(widen("x").get(), nullptr);
    EXPECT_EQ(WideText(nullptr).get(), nullptr);
}

} // namespace
