// Templates IDD_COUNTDOWN and IDD_NOTICE, read back from the resources and
// from the dialogs the dialog manager creates from them.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/countdown.h"
#include "actions/notice.h"
#include "res/resource.h"
#include "support/dialog_driver.h"
#include "support/layout_check.h"

namespace {

const DialogLayout& countdownLayout = layoutOf(IDD_COUNTDOWN);
const DialogLayout& noticeLayout = layoutOf(IDD_NOTICE);

DWORD styleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

TEST(DialogTemplates, CountdownTemplateIsAJapaneseExtendedTemplateWithoutTitleBar)
{
    EXPECT_EQ(countdownLayout.style, 0x90000ACFu);
    EXPECT_EQ(countdownLayout.exStyle, 0x00020008u);
    EXPECT_EQ(countdownLayout.style & (WS_CAPTION | WS_SYSMENU), 0u);
    expectTemplate(countdownLayout);
}

TEST(DialogTemplates, NoticeTemplateIsAJapaneseExtendedTemplateWithoutCloseBox)
{
    EXPECT_EQ(noticeLayout.style, 0x90C000C8u);
    EXPECT_EQ(noticeLayout.style & (WS_SYSMENU | DS_CENTER | DS_ABSALIGN), 0u);
    expectTemplate(noticeLayout);
}

TEST(DialogTemplates, CreatedCountdownHasTheTemplatesStylesAndControls)
{
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        // The placeholder is replaced before the dialog shows.
        expectBuiltDialog(dialog, countdownLayout, {{IDC_COUNTDOWN_TEXT, L"あと 1:29"}});
        EXPECT_EQ(styleOf(dialog) & (WS_CAPTION | WS_SYSMENU), 0u);
        pressButton(dialog, IDC_COUNTDOWN_CANCEL);
    });
    EXPECT_EQ(runCountdown(GetModuleHandleA(nullptr), nullptr, "あと %", 90), COUNTDOWN_CANCELLED);
    EXPECT_EQ(driver.stepsLeft(), 0u);
}

TEST(DialogTemplates, CreatedNoticeHasTheTemplatesStylesAndControls)
{
    int flag = 1;
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        expectBuiltDialog(dialog, noticeLayout);
        EXPECT_EQ(styleOf(dialog) & WS_SYSMENU, 0u);
        pressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(confirmNotice(GetModuleHandleA(nullptr), nullptr, &flag, nullptr), 0);
    EXPECT_EQ(driver.stepsLeft(), 0u);
}

} // namespace
