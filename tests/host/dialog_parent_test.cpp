// The dialogs' owner and place in the running plug-in. A host that names a
// dialog parent (its main window off screen, as with a skin that draws its
// own frame) gets the configuration dialog and the notice owned by that
// window and centred on it, wholly on the screen; a host that names none
// gets them as before, owned by the main window where their templates put
// them. The countdown has no owner either way and is centred on the work area of the
// monitor that holds the host's visible window.
#include <gtest/gtest.h>
#include <windows.h>

#include "res/resource.h"
#include "runtime/placement.h"
#include "support/dialog_driver.h"
#include "support/in_host/hosted_plugin.h"

namespace {

struct Opened {
    HWND owner = nullptr;
    RECT rect = {};
};

Opened seen(HWND dialog)
{
    Opened opened;
    opened.owner = GetWindow(dialog, GW_OWNER);
    GetWindowRect(dialog, &opened.rect);
    return opened;
}

RECT windowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

RECT workArea()
{
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Centred on over, and moved only as far as it takes to keep it on work: the
// English dialogs are wider than the Japanese ones and, centred on a window
// near the screen's edge, would stick out.
::testing::AssertionResult centredOn(const RECT& box, const RECT& over, const RECT& work)
{
    RECT const place = centredInside(box, over, work);
    if (box.left == place.left && box.top == place.top) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << box.left << ", " << box.top << " instead of " << place.left
                                         << ", " << place.top;
}

::testing::AssertionResult inside(const RECT& box, const RECT& area)
{
    if (box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "{" << box.left << "," << box.top << "," << box.right << ","
                                         << box.bottom << "} is not wholly on the work area";
}

RECT templateRect;

INT_PTR CALLBACK recordPlace(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG) return FALSE;
    GetWindowRect(dialog, &templateRect);
    EndDialog(dialog, 0);
    return TRUE;
}

// Where template id of this executable (which carries the plug-in's
// resources) opens with owner when nobody moves it.
RECT templatePlace(int id, HWND owner)
{
    templateRect = RECT{};
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), owner, recordPlace, 0);
    return templateRect;
}

::testing::AssertionResult atTemplatePlace(const RECT& box, int id, HWND owner)
{
    RECT const place = templatePlace(id, owner);
    if (box.left == place.left && box.top == place.top) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << box.left << ", " << box.top << " instead of the template's "
                                         << place.left << ", " << place.top;
}

class DialogParent : public ::testing::TestWithParam<bool> {};

TEST_P(DialogParent, ConfigurationNoticeAndCountdownOpenWhereTheUserLooks)
{
    bool const parentAnswered = GetParam();
    HostAnswers answers;
    answers.dialogParent = parentAnswered;
    HostedPlugin hosted({"SHUTDOWN_CDTIME=5"}, {30, 30}, everythingAllowed(), answers);
    ASSERT_TRUE(hosted.started());
    HWND const parent = hosted.host().dialogParent();
    ASSERT_EQ(parent != nullptr, parentAnswered);
    RECT const work = workArea();
    if (parentAnswered) {
        EXPECT_LT(windowRect(hosted.window()).right, work.left) << "the main window sits off screen";
    }

    Opened config;
    {
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            config = seen(dialog);
            pressButton(dialog, IDCANCEL);
        });
        hosted.configure();
    }
    Opened notice;
    {
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            notice = seen(dialog);
            pressButton(dialog, IDOK);
        });
        hosted.openMainMenu();
        hosted.pick("シャットダウン");
    }
    Opened countdown;
    {
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            countdown = seen(dialog);
            pressButton(dialog, IDC_COUNTDOWN_CANCEL);
        });
        ASSERT_TRUE(hosted.playToEnd());
    }
    EXPECT_TRUE(hosted.effects().empty());

    if (parentAnswered) {
        EXPECT_EQ(config.owner, parent);
        EXPECT_TRUE(centredOn(config.rect, windowRect(parent), work));
        EXPECT_TRUE(inside(config.rect, work));
        EXPECT_EQ(notice.owner, parent);
        EXPECT_TRUE(centredOn(notice.rect, windowRect(parent), work));
        EXPECT_TRUE(inside(notice.rect, work));
    } else {
        EXPECT_EQ(config.owner, hosted.window());
        EXPECT_TRUE(atTemplatePlace(config.rect, IDD_CONFIG, hosted.window()));
        EXPECT_EQ(notice.owner, hosted.window());
        EXPECT_TRUE(atTemplatePlace(notice.rect, IDD_NOTICE, hosted.window()));
    }
    EXPECT_EQ(countdown.owner, nullptr);
    EXPECT_TRUE(centredOn(countdown.rect, work, work));
}

INSTANTIATE_TEST_SUITE_P(Host, DialogParent, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("NamesADialogParent") : std::string("NamesNone");
});

TEST(DialogParentInHost, AboutBoxStaysOwnedByTheConfigurationDialog)
{
    HostAnswers answers;
    answers.dialogParent = true;
    HostedPlugin hosted({}, {30, 30}, everythingAllowed(), answers);
    ASSERT_TRUE(hosted.started());
    HWND configDialog = nullptr;
    HWND aboutOwner = nullptr;
    {
        DialogDriver driver;
        driver.then([&](HWND dialog) {
                  configDialog = dialog;
                  pressButton(dialog, IDC_CONFIG_ABOUT);
              })
            .then([&](HWND about) {
                aboutOwner = GetWindow(about, GW_OWNER);
                pressButton(about, IDOK);
            })
            .then([](HWND dialog) { pressButton(dialog, IDCANCEL); });
        hosted.configure();
    }
    EXPECT_NE(configDialog, nullptr);
    EXPECT_EQ(aboutOwner, configDialog);
}

} // namespace
