// Every test executable checks that it runs in the environment the plug-in
// is made for: texts are code page 932 bytes and go to the ANSI functions.
#include <gtest/gtest.h>
#include <windows.h>

TEST(Environment, AnsiCodePageIs932)
{
    ASSERT_EQ(GetACP(), 932u) << "run the tests with LANG=ja_JP.UTF-8 (scripts/test.sh)";
}

TEST(Environment, NarrowTextsAreCodePage932)
{
    // "シ" is 0x83 0x56 in code page 932.
    const char* text = "シ";
    ASSERT_EQ(lstrlenA(text), 2);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x83);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x56);
}
