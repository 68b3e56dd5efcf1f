// The group in the host's main menu: built at the first opening, flat or in
// one submenu, with ids the host does not use; left alone at later openings
// and in every other menu; built again after the configuration dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include "common/host_interface.h"
#include "host/host_commands.h"
#include "host/menu_text.h"
#include "res/resource.h"
#include "support/dialog_driver.h"
#include "support/in_host/hosted_plugin.h"

namespace {

void CALLBACK closeTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
}

// All six actions shown: the items run past the host's 40012, which they skip.
struct BuildCase {
    const char* name;
    std::vector<std::string> ini;
    Lines expected;
};

const BuildCase buildCases[] = {
    {"submenu, built-in settings",
     {},
     {"40001 \"E&xit\"",
      "40006 \"再生完了後(&F)\" >",
      "  40007 \"何もしない(&I)\" checked radio",
      "  40008 \"Winampを終了(&X)\"",
      "  40009 \"シャットダウン(&U)\"",
      "  40010 \"スタンバイ(&S)\"",
      "  40011 \"休止状態(&H)\""}},
    {"submenu, every action shown",
     {"REBOOT_ENABLED=1", "LOGGOFF_ENABLED=1"},
     {"40001 \"E&xit\"",
      "40006 \"再生完了後(&F)\" >",
      "  40007 \"何もしない(&I)\" checked radio",
      "  40008 \"Winampを終了(&X)\"",
      "  40009 \"シャットダウン(&U)\"",
      "  40010 \"再起動(&R)\"",
      "  40011 \"ログオフ(&L)\"",
      "  40013 \"スタンバイ(&S)\"",
      "  40014 \"休止状態(&H)\""}},
    {"flat, every action shown",
     {"SUBMENU=0", "REBOOT_ENABLED=1", "LOGGOFF_ENABLED=1"},
     {"40001 \"E&xit\"",
      "----- 40006",
      "40007 \"再生完了後 - Winampを終了(&X)\"",
      "40008 \"再生完了後 - シャットダウン(&U)\"",
      "40009 \"再生完了後 - 再起動(&R)\"",
      "40010 \"再生完了後 - ログオフ(&L)\"",
      "40011 \"再生完了後 - スタンバイ(&S)\"",
      "40013 \"再生完了後 - 休止状態(&H)\""}},
    {"flat, exit and standby hidden",
     {"SUBMENU=0", "EXIT_ENABLED=0", "SUSPEND_ENABLED=0"},
     {"40001 \"E&xit\"",
      "----- 40006",
      "40007 \"再生完了後 - シャットダウン(&U)\"",
      "40008 \"再生完了後 - 休止状態(&H)\""}},
};

TEST(MainWindowHook, BuildsTheGroupBehindExitAtTheFirstOpening)
{
    for (const BuildCase& c : buildCases) {
        SCOPED_TRACE(c.name);
        HostedPlugin hosted(c.ini);
        ASSERT_TRUE(hosted.started());
        EXPECT_EQ(hosted.groupLines(), Lines{"40001 \"E&xit\""}) << "nothing before the menu opens";
        hosted.openMainMenu();
        EXPECT_EQ(hosted.groupLines(), shown(c.expected));
    }
}

TEST(MainWindowHook, TheMenuLoopsOwnOpeningBuildsTheGroup)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    // The menu loop dispatches thread timers; this one closes the menu.
    UINT_PTR timer = SetTimer(nullptr, 0, 200, closeTheMenu);
    hosted.host().openMainMenu(hosted.host().mainMenuPoint());
    KillTimer(nullptr, timer);
    EXPECT_TRUE(hosted.log().contains("menu: WM_INITMENU of the main menu"));
    EXPECT_EQ(hosted.idOf("シャットダウン(&U)"), 40009u);
}

TEST(MainWindowHook, OpeningTheMenuAgainChangesNothing)
{
    for (const char* submenu : {"SUBMENU=1", "SUBMENU=0"}) {
        SCOPED_TRACE(submenu);
        HostedPlugin hosted({submenu});
        ASSERT_TRUE(hosted.started());
        hosted.openMainMenu();
        hosted.pick("スタンバイ");
        Lines const built = describeMenu(hosted.mainMenu());
        hosted.openMainMenu();
        hosted.openMainMenu();
        EXPECT_EQ(describeMenu(hosted.mainMenu()), built);
    }
}

TEST(MainWindowHook, LeavesEveryOtherMenuOfTheWindowAlone)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());

    // One of them holds an Exit item too; only the first item counts.
    HMENU withExit = CreatePopupMenu();
    AppendMenuA(withExit, MF_STRING, ID_HOST_PLAY, "&Play");
    AppendMenuA(withExit, MF_STRING, ID_HOST_EXIT, "E&xit");
    HMENU const others[] = {GetSystemMenu(hosted.window(), FALSE), GetSubMenu(hosted.mainMenu(), 6), withExit};
    for (HMENU menu : others) {
        ASSERT_TRUE(IsMenu(menu));
        Lines const before = describeMenu(menu);
        SendMessageA(hosted.window(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        EXPECT_EQ(describeMenu(menu), before);
    }
    DestroyMenu(withExit);

    hosted.openMainMenu();
    EXPECT_EQ(hosted.idOf("何もしない"), 40007u) << "the main menu still gets the group";
}

TEST(MainWindowHook, AfterConfigTheNextOpeningBuildsTheGroupAgain)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    hosted.pick("スタンバイ");
    Lines const built = hosted.groupLines();

    // Something changes an item behind the group's back; only a build puts it right.
    UINT const hibernate = hosted.idOf("休止状態");
    ModifyMenuA(hosted.mainMenu(), hibernate, MF_BYCOMMAND | MF_STRING, hibernate, "changed");
    hosted.openMainMenu();
    EXPECT_NE(hosted.groupLines(), built);

    {
        DialogDriver driver;
        driver.then([](HWND dialog) { pressButton(dialog, IDCANCEL); });
        hosted.configure();
    }
    EXPECT_NE(hosted.groupLines(), built) << "config alone builds nothing";
    hosted.openMainMenu();
    EXPECT_EQ(hosted.groupLines(), built) << "rebuilt, with the choice marked again";
}

TEST(MainWindowHook, ActionsUntickedInConfigLeaveTheMenuAtTheNextOpening)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    ASSERT_NE(hosted.idOf("Winampを終了"), 0u);
    {
        DialogDriver driver;
        driver.then([](HWND dialog) {
            // The first action row is exit.
            CheckDlgButton(dialog, IDC_CONFIG_ACTION_FIRST, BST_UNCHECKED);
            pressButton(dialog, IDOK);
        });
        hosted.configure();
    }
    hosted.openMainMenu();
    EXPECT_EQ(hosted.groupLines(), shown(Lines{"40001 \"E&xit\"",
                                               "40006 \"再生完了後(&F)\" >",
                                               "  40007 \"何もしない(&I)\" checked radio",
                                               "  40008 \"シャットダウン(&U)\"",
                                               "  40009 \"スタンバイ(&S)\"",
                                               "  40010 \"休止状態(&H)\""}));
}

} // namespace

namespace {

// LANGUAGE in the settings file overrides the language of Windows; any other
// word follows it.
TEST(MainWindowHook, TheLanguageKeyChoosesTheLanguageOfTheGroup)
{
    std::string const japanese = "40006 \"再生完了後(&F)\" >";
    std::string const english = "40006 \"When playback &finishes\" >";
    std::string const windows = pluginSpeaksEnglish() ? english : japanese;
    struct Case {
        const char* line;
        std::string caption;
    };
    const Case cases[] = {
        {"LANGUAGE=ja", japanese}, {"LANGUAGE=en", english}, {"LANGUAGE=EN", english},
        {"LANGUAGE=fr", windows},  {"LANGUAGE=", windows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        HostedPlugin hosted({c.line});
        ASSERT_TRUE(hosted.started());
        hosted.openMainMenu();
        Lines const lines = hosted.groupLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.caption);
    }
}

} // namespace
