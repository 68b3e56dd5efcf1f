// Picking in the group: the choice follows the pick; shut down, restart and
// log off ask first with the unsaved-work notice, whose Cancel puts the
// previous choice back; commands that are no entry's change nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/host_commands.h"
#include "res/resource.h"
#include "support/dialog_driver.h"
#include "support/in_host/hosted_plugin.h"

namespace {

// The texts of the group's checked items (the submenu's items in submenu
// mode, the group's own lines in flat mode).
Lines checkedItems(const HostedPlugin& hosted)
{
    Lines checked;
    for (const HostedPlugin::Item& item : hosted.groupItems()) {
        if (item.checked) checked.push_back(item.text);
    }
    return checked;
}

struct PickCase {
    const char* name;
    std::vector<std::string> ini;
    const char* before;        // picked first, when not null (no notice for it)
    const char* pick;
    int answer;                // the notice's button; 0: no notice is shown
    const char* marked;        // the checked item afterwards
    const char* remembered;    // DEFAULTSELECTITEM written at quit
};

const PickCase pickCases[] = {
    {"shut down, OK", {}, nullptr, "シャットダウン", IDOK, "シャットダウン(&U)", "SHUTDOWN"},
    {"shut down, Cancel", {}, nullptr, "シャットダウン", IDCANCEL, "何もしない(&I)", "<absent>"},
    {"shut down, Cancel after standby", {}, "スタンバイ", "シャットダウン", IDCANCEL, "スタンバイ(&S)", "SUSPEND"},
    {"restart, OK", {"REBOOT_ENABLED=1"}, nullptr, "再起動", IDOK, "再起動(&R)", "REBOOT"},
    {"log off, Cancel after exit", {"LOGGOFF_ENABLED=1"}, "Winampを終了", "ログオフ", IDCANCEL, "Winampを終了(&X)",
     "EXIT"},
    {"shut down, notice switched off", {"SHOWNOTICE=0"}, nullptr, "シャットダウン", 0, "シャットダウン(&U)",
     "SHUTDOWN"},
    {"exit", {}, nullptr, "Winampを終了", 0, "Winampを終了(&X)", "EXIT"},
    {"standby", {}, nullptr, "スタンバイ", 0, "スタンバイ(&S)", "SUSPEND"},
    {"hibernate", {}, "シャットダウン", "休止状態", 0, "休止状態(&H)", "HALT"},
};

TEST(MainWindowHook, PicksBecomeTheChoiceAndTheNoticeGuardsTheSessionEnders)
{
    for (const PickCase& c : pickCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ini = c.ini;
        ini.push_back("REMEMBERSELECTEDITEM=1");
        HostedPlugin hosted(ini);
        ASSERT_TRUE(hosted.started());
        hosted.openMainMenu();
        {
            DialogDriver driver;
            // A notice for the first pick (shut down) is answered with OK.
            if (c.before && std::string(c.before) == "シャットダウン") {
                driver.then([](HWND dialog) { pressButton(dialog, IDOK); });
            }
            if (c.before) hosted.pick(c.before);

            DialogCreationCounter dialogs;
            std::string noticeText;
            if (c.answer) {
                driver.then([&, answer = c.answer](HWND dialog) {
                    noticeText = dialogItemText(dialog, IDC_NOTICE_TEXT);
                    pressButton(dialog, answer);
                });
            }
            hosted.pick(c.pick);
            EXPECT_EQ(dialogs.count(), c.answer ? 1 : 0);
            if (c.answer) {
                std::string const start = shown("再生完了後");
                EXPECT_EQ(noticeText.compare(0, start.size(), start), 0) << noticeText;
            }
        }
        EXPECT_EQ(checkedItems(hosted), Lines{shown(c.marked)});
        hosted.exit();
        EXPECT_EQ(hosted.iniValue("DEFAULTSELECTITEM"), c.remembered);
    }
}

TEST(MainWindowHook, TheNoticesBoxSwitchesItOffForTheNextPicks)
{
    HostedPlugin hosted({"REBOOT_ENABLED=1"});
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    {
        DialogDriver driver;
        driver.then([](HWND dialog) {
            CheckDlgButton(dialog, IDC_NOTICE_DONT_SHOW, BST_CHECKED);
            pressButton(dialog, IDCANCEL);
        });
        hosted.pick("シャットダウン");
    }
    EXPECT_EQ(checkedItems(hosted), Lines{shown("何もしない(&I)")});

    DialogCreationCounter dialogs;
    hosted.pick("再起動");
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_EQ(checkedItems(hosted), Lines{shown("再起動(&R)")});
    hosted.exit();
    EXPECT_EQ(hosted.iniValue("SHOWNOTICE"), "0");
}

TEST(MainWindowHook, PickingTheChosenItemAgainKeepsItsMarkInTheSubmenu)
{
    HostedPlugin hosted({"SUBMENU=1", "REMEMBERSELECTEDITEM=1"});
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    hosted.pick("スタンバイ");
    Lines const chosen = hosted.groupLines();
    hosted.pick("スタンバイ");
    EXPECT_EQ(hosted.groupLines(), chosen);
    EXPECT_EQ(checkedItems(hosted).size(), 1u);
    hosted.exit();
    EXPECT_EQ(hosted.iniValue("DEFAULTSELECTITEM"), "SUSPEND");
}

// The flat group has no item for doing nothing: the second pick gives the
// choice up, and a third takes it again.
TEST(MainWindowHook, PickingTheChosenItemAgainInFlatModeClearsTheChoice)
{
    HostedPlugin hosted({"SUBMENU=0", "REMEMBERSELECTEDITEM=1", "SUSPEND_CDTIME=0"});
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    Lines const nothingChosen = hosted.groupLines();
    hosted.pick("スタンバイ");
    EXPECT_EQ(checkedItems(hosted), shown(Lines{"再生完了後 - スタンバイ(&S)"}));

    hosted.pick("スタンバイ");
    EXPECT_EQ(hosted.groupLines(), nothingChosen);
    ASSERT_TRUE(hosted.playToEnd());
    EXPECT_TRUE(hosted.effects().empty());

    hosted.pick("スタンバイ");
    EXPECT_EQ(checkedItems(hosted), shown(Lines{"再生完了後 - スタンバイ(&S)"}));
    hosted.exit();
    EXPECT_EQ(hosted.iniValue("DEFAULTSELECTITEM"), "SUSPEND");
}

TEST(MainWindowHook, CommandsOfNoEntryChangeNothing)
{
    HostedPlugin hosted({"REMEMBERSELECTEDITEM=1"});
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    hosted.pick("スタンバイ");
    Lines const chosen = hosted.groupLines();

    // Id 0, a host command, and the shown flag of an entry whose item was
    // built (its slot now holds a command id).
    for (UINT id : {0u, ID_HOST_OPTION_FIRST, 1u}) {
        SendMessageA(hosted.window(), WM_COMMAND, id, 0);
        EXPECT_EQ(hosted.groupLines(), chosen) << id;
    }
    hosted.exit();
    EXPECT_EQ(hosted.iniValue("DEFAULTSELECTITEM"), "SUSPEND");
}

TEST(MainWindowHook, BeforeTheFirstOpeningNoCommandIsTakenForAnItem)
{
    // A shown flag that is the host's Play, and the flag 1 itself. Without
    // the notice and the fall-back, a pick of shut down would show at the
    // end of playback and at the first opening.
    HostedPlugin hosted({"SHUTDOWN_ENABLED=40045", "SHOWNOTICE=0", "SHUTDOWN_CDTIME=0", "REMEMBERSELECTEDITEM=1",
                         "SELECTITEMAFTERCALL=0"});
    ASSERT_TRUE(hosted.started());
    DialogCreationCounter dialogs;
    for (UINT id : {1u, ID_HOST_PLAY}) SendMessageA(hosted.window(), WM_COMMAND, id, 0);
    ASSERT_TRUE(pumpUntil([&] { return !hosted.host().player().isPlaying(); }));
    pumpPending();
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_TRUE(hosted.effects().empty());
    hosted.openMainMenu();
    EXPECT_EQ(checkedItems(hosted), shown(Lines{"何もしない(&I)"}));
    EXPECT_NE(hosted.idOf("シャットダウン"), 0u) << "any nonzero flag shows the item";
    hosted.exit();
    EXPECT_EQ(hosted.iniValue("DEFAULTSELECTITEM"), "<absent>");
}

TEST(MainWindowHook, FlatGroupWithTheChoiceNotShownMarksNothingAndRunsNothing)
{
    HostedPlugin hosted({"SUBMENU=0", "DEFAULTSELECTITEM=REBOOT", "REBOOT_CDTIME=0", "SHUTDOWN_CDTIME=0"});
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    EXPECT_TRUE(checkedItems(hosted).empty());
    {
        DialogDriver driver;
        driver.then([](HWND dialog) { pressButton(dialog, IDCANCEL); });
        hosted.pick("シャットダウン");
    }
    EXPECT_TRUE(checkedItems(hosted).empty());

    DialogCreationCounter dialogs;
    ASSERT_TRUE(hosted.playToEnd());
    EXPECT_EQ(dialogs.count(), 0);
    EXPECT_TRUE(hosted.effects().empty());
}

} // namespace
