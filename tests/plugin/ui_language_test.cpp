// The language of the user interface: the choice from the setting and the
// user's UI language of Windows, and the menu's texts that follow it.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/code_page_932.h"
#include "plugin/module.h"
#include "plugin/ui_language.h"

namespace {

TEST(UiLanguage, TheSettingDecidesAndElseTheUserInterfaceOfWindows)
{
    struct Case {
        LanguageSetting setting;
        LANGID windows;
        UiLanguage expected;
    };
    LANGID const japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    LANGID const english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    LANGID const britishEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);
    LANGID const german = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    LANGID const chinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    LANGID const japaneseNeutral = MAKELANGID(LANG_JAPANESE, SUBLANG_NEUTRAL);
    LANGID const neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    const Case cases[] = {
        {LanguageSetting::followWindows, japanese, UiLanguage::japanese},
        {LanguageSetting::followWindows, japaneseNeutral, UiLanguage::japanese},
        {LanguageSetting::followWindows, english, UiLanguage::english},
        {LanguageSetting::followWindows, britishEnglish, UiLanguage::english},
        {LanguageSetting::followWindows, german, UiLanguage::english},
        {LanguageSetting::followWindows, chinese, UiLanguage::english},
        {LanguageSetting::followWindows, neutral, UiLanguage::english},
        {LanguageSetting::japanese, english, UiLanguage::japanese},
        {LanguageSetting::japanese, japanese, UiLanguage::japanese},
        {LanguageSetting::english, japanese, UiLanguage::english},
        {LanguageSetting::english, german, UiLanguage::english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << static_cast<int>(c.setting) << ", Windows 0x" << std::hex
                                        << c.windows);
        EXPECT_EQ(chooseUiLanguage(c.setting, c.windows), c.expected);
    }
}

class MenuTexts : public testing::Test {
protected:
    void TearDown() override { setStartValues(); }
};

TEST_F(MenuTexts, CaptionAndLabelsFollowTheLanguageAndStartJapanese)
{
    struct Case {
        UiLanguage language;
        const wchar_t* caption;
        const wchar_t* labels[8];
    };
    const Case cases[] = {
        {UiLanguage::english, L"When playback &finishes",
         {L"Do noth&ing", L"E&xit Winamp", L"Sh&ut down", L"&Restart", L"&Log off", L"&Sleep", L"&Hibernate"}},
        {UiLanguage::japanese, L"再生完了後(&F)",
         {L"何もしない(&I)", L"Winampを終了(&X)", L"シャットダウン(&U)", L"再起動(&R)", L"ログオフ(&L)",
          L"スタンバイ(&S)", L"休止状態(&H)"}},
    };
    auto expectTexts = [](const Case& c) {
        EXPECT_EQ(*pluginContext.language, c.language);
        EXPECT_EQ(wideFromCp932(groupInfo.caption), c.caption);
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(wideFromCp932(menuEntries[row].label), c.labels[row]) << "row " << row;
        }
        EXPECT_EQ(menuEntries[7].label, nullptr) << "the terminating row";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        useUiLanguage(c.language);
        expectTexts(c);
    }

    useUiLanguage(UiLanguage::english);
    setStartValues();
    expectTexts(cases[1]);
}

} // namespace
