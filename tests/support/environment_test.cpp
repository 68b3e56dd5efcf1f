// Every test executable checks that it runs in the environment its locale
// promises (scripts/wine-run sets it from LANG): the ANSI code page and the
// user's UI language of Windows. The plug-in's narrow texts are code page
// 932 bytes in both.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

TEST(Environment, CodePageAndUiLanguageAreThoseOfTheLocale)
{
    char lang[64] = {};
    GetEnvironmentVariableA("LANG", lang, sizeof lang);
    struct Locale {
        const char* lang;
        UINT codePage;
        LANGID uiLanguage;
    };
    const Locale locales[] = {
        {"ja_JP.UTF-8", 932, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)},
        {"C.UTF-8", 1252, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
    };
    const Locale* locale = nullptr;
    for (const Locale& each : locales) {
        if (std::string(lang) == each.lang) locale = &each;
    }
    ASSERT_NE(locale, nullptr) << "LANG is \"" << lang << "\": run the tests with scripts/test.sh";
    EXPECT_EQ(GetACP(), locale->codePage);
    EXPECT_EQ(GetUserDefaultUILanguage(), locale->uiLanguage);
}

TEST(Environment, NarrowTextsAreCodePage932)
{
    // "シ" is 0x83 0x56 in code page 932.
    const char* text = "シ";
    ASSERT_EQ(lstrlenA(text), 2);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0x83);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x56);
}
