// Removing one accelerator designation from a joined menu text, in place, in
// code page 932 whatever the locale's ANSI code page is.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "menu/accelerator.h"

namespace {

struct Case {
    const char* text;
    int skipCount;
    const char* expected;   // null: the text is left unchanged
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << "skip " << c.skipCount << " in a text of " << std::strlen(c.text) << " bytes";
}

class AcceleratorMark : public testing::TestWithParam<Case> {};

TEST_P(AcceleratorMark, RemovesTheDesignationInPlace)
{
    const Case& c = GetParam();
    std::string buffer(c.text);
    buffer.push_back('\0');
    char* text = &buffer[0];

    EXPECT_EQ(removeAcceleratorMark(text, c.skipCount), text);
    EXPECT_STREQ(text, c.expected ? c.expected : c.text);
}

const Case textCases[] = {
    {"シャットダウン(&U)", 0, "シャットダウン"},
    {"再生完了後(&F) - シャットダウン(&U)", 0, "再生完了後 - シャットダウン(&U)"},
    {"再生完了後(&F) - シャットダウン(&U)", 1, "再生完了後(&F) - シャットダウン"},
    {"シャットダウン(&U)", 1, nullptr},
    // An English mark stands inside a word: the word keeps its letter.
    {"When playback &finishes - Sh&ut down", 0, "When playback finishes - Sh&ut down"},
    {"When playback &finishes - Sh&ut down", 1, "When playback &finishes - Shut down"},
    {"A&&B", 0, nullptr},
    {"Exit&", 0, nullptr},
    {"終了&X", 0, "終了X"},
    {"E&xit", 0, "Exit"},
    {"A&B&C", 1, "A&BC"},
    {"A(&B", 0, nullptr},
    {"(x) E&xit", 0, nullptr},
    {"a(b)&c)d", 0, "ad"},
    {"Save (&S)...", 0, "Save ..."},
    {"", 0, nullptr},
    {"", 3, nullptr},
    {"再生完了後(&F) - シャットダウン(&U)", -1, nullptr},
    {"E&xit", -2147483647 - 1, nullptr},
    {"A&&&B", 0, "A&&B"},
    {"A&&(&B)", 0, "A&&"},
};
INSTANTIATE_TEST_SUITE_P(Texts, AcceleratorMark, testing::ValuesIn(textCases));

// Double-byte characters are one step each: their second byte is never an
// "&", "(" or ")" of its own.
const Case doubleByteCases[] = {
    // A double-byte accelerator character stays whole when its mark goes,
    // and goes whole with a parenthesised group.
    {"終了&ア", 0, "終了ア"},
    {"&終了", 0, "終了"},
    {"再生(&ア)", 0, "再生"},
    // "ソ" and "表" end in 0x5C, the byte of a backslash.
    {"ソフト表(&ソ)", 0, "ソフト表"},
    {"表&ソ表", 0, "表ソ表"},
    // Full-width parentheses and ampersand are not the marks' characters.
    {"再生（&U）", 0, "再生（U）"},
    {"Ａ＆Ｂ", 0, nullptr},
    {"＆(&A)", 0, "＆"},
    // The "(" far before the mark, with other characters and marks between.
    {"再生完了後(ああああいいいいうううう&F - シャットダウン&U)後", 1, "再生完了後後"},
    // A text that ends in a lone lead byte: it is the accelerator character,
    // or just the last character; nothing behind the terminator is read.
    {"Exit&\x83", 0, "Exit\x83"},
    {"ab\x83", 0, nullptr},
    {"A&&\x83", 0, nullptr},
    {"(&X\x83", 0, nullptr},
    // A lead byte takes the byte after it along, whatever its value, so an
    // "&", "(" or ")" there is no mark and no parenthesis.
    {"\x81&X", 0, nullptr},
    {"\x81(&X\x81)", 0, "\x81(X\x81)"},
    {"(&X\x81))", 0, ""},
    {"(&X\x81)", 0, nullptr},
};
INSTANTIATE_TEST_SUITE_P(DoubleByte, AcceleratorMark, testing::ValuesIn(doubleByteCases));

struct TerminatorCase {
    const char* name;
    char bytes[12];        // a text, its terminator, and bytes that must stay unread
    size_t size;
    int skipCount;
    char expected[12];
};

TEST(AcceleratorMark, NeverReadsOrWritesPastTheTerminator)
{
    // Behind each terminator stand bytes that would complete a designation.
    const TerminatorCase cases[] = {
        {"mark at the end", {'a', 'b', '(', '&', '\0', 'X', ')', 'Z'}, 8, 0,
         {'a', 'b', '(', '&', '\0', 'X', ')', 'Z'}},
        {"lone lead byte before ')'", {'(', '&', 'X', '\x83', '\0', ')', 'Z'}, 7, 0,
         {'(', '&', 'X', '\x83', '\0', ')', 'Z'}},
        {"lone lead byte as accelerator", {'&', '\x83', '\0', 'X', 'Z'}, 5, 0,
         {'\x83', '\0', '\0', 'X', 'Z'}},
        {"skipped marks", {'&', 'A', '&', '\0', '&', 'B'}, 6, 1,
         {'&', 'A', '&', '\0', '&', 'B'}},
    };
    for (const TerminatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[12];
        std::memcpy(buffer, c.bytes, sizeof buffer);
        removeAcceleratorMark(buffer, c.skipCount);
        EXPECT_EQ(std::memcmp(buffer, c.expected, c.size), 0);
    }
}

} // namespace
