// Quit saves the settings, takes the hook out of the window's chain, unless
// another subclass has come after it, and unloads powrprof.dll; the host
// then destroys its window and only afterwards unloads the module.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/host_window.h"
#include "support/in_host/hosted_plugin.h"
#include "support/in_host/later_subclass.h"

namespace {

TEST(Quit, PutsTheHostsWindowProcedureBack)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    ASSERT_NE(windowProcOf(hosted.window()), &HostWindow::hostWindowProc);

    hosted.plugins().quitAll();
    EXPECT_EQ(windowProcOf(hosted.window()), &HostWindow::hostWindowProc);
    // The items stay in the host's menu; picks no longer reach the hook.
    std::vector<std::string> const items = hosted.groupLines();
    EXPECT_EQ(items.size(), 7u);
    hosted.pick("スタンバイ");
    EXPECT_EQ(hosted.groupLines(), items);
}

TEST(Quit, LetsGoOfPowrprofWhichTheMenuOpeningsKeepLoaded)
{
    ASSERT_EQ(GetModuleHandleW(L"powrprof.dll"), nullptr) << "something else holds powrprof.dll";
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    hosted.openMainMenu();
    hosted.openMainMenu();
    EXPECT_NE(GetModuleHandleW(L"powrprof.dll"), nullptr);

    hosted.plugins().quitAll();
    EXPECT_EQ(GetModuleHandleW(L"powrprof.dll"), nullptr);
}

TEST(Quit, LeavesASubclassThatCameLaterInPlace)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    LaterSubclass later(hosted.window());
    ASSERT_TRUE(later.installed());

    hosted.plugins().quitAll();
    EXPECT_EQ(windowProcOf(hosted.window()), &LaterSubclass::procedure);

    // The chain still runs through the hook, which only passes the messages
    // on: after quit it builds no items.
    int const before = later.calls();
    hosted.openMainMenu();
    EXPECT_GT(later.calls(), before);
    EXPECT_EQ(hosted.idOf("何もしない"), 0u);

    // The window goes first, through the whole chain, then the module.
    hosted.exit();
    EXPECT_TRUE(hosted.host().closed());
}

} // namespace
