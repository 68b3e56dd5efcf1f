// The stand-in host starting the real plug-in: what it refuses, what it
// hands over, and the subclass that init installs.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/host_window.h"
#include "support/in_host/hosted_plugin.h"

namespace {

std::string systemDllPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

TEST(StandInHost, StartsThePluginWithEverySystemEffectRedirected)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    for (const char* import : {"USER32.dll!ExitWindowsEx", "KERNEL32.dll!SetSystemPowerState",
                               "ADVAPI32.dll!LookupPrivilegeValueA", "ADVAPI32.dll!OpenProcessToken",
                               "ADVAPI32.dll!AdjustTokenPrivileges"}) {
        EXPECT_TRUE(hosted.log().contains(std::string("plugin: import ") + import + " redirected to a recorder"))
            << import;
    }
    EXPECT_TRUE(hosted.log().contains("plugin: descriptor version 16 \"bramvel\""));
    EXPECT_TRUE(hosted.log().contains("plugin: init -> 0"));
    ASSERT_NE(hosted.descriptor(), nullptr);
    EXPECT_EQ(hosted.descriptor()->hostWindow, hosted.window());
    EXPECT_EQ(hosted.descriptor()->moduleInstance, GetModuleHandleA(hosted.pluginPath().c_str()));
    EXPECT_NE(windowProcOf(hosted.window()), &HostWindow::hostWindowProc) << "init subclasses the main window";
}

TEST(StandInHost, RefusesAModuleWhoseSystemEffectsCannotBeRedirected)
{
    HostLog log;
    PluginHost plugins(log);
    // A system DLL imports neither ExitWindowsEx nor SetSystemPowerState.
    EXPECT_FALSE(plugins.load(systemDllPath("shlwapi.dll"), nullptr));
    EXPECT_TRUE(log.contains("plugin: refused: its system effects cannot be redirected"));
    EXPECT_TRUE(log.linesStartingWith("plugin: init").empty()) << "nothing of the module is called";
    EXPECT_TRUE(plugins.plugins().empty());
}

TEST(MainWindowHook, InitAnswers1WhenTheWindowCannotBeSubclassed)
{
    HostLog log;
    PluginHost plugins(log);
    // No window: SetWindowLongA fails, so the hook is not installed.
    EXPECT_FALSE(plugins.load(builtPluginPath(), nullptr));
    EXPECT_TRUE(log.contains("plugin: init -> 1"));
}

TEST(MainWindowHook, ASecondInitKeepsTheFirstSubclass)
{
    HostedPlugin hosted;
    ASSERT_TRUE(hosted.started());
    WNDPROC const installed = windowProcOf(hosted.window());

    EXPECT_EQ(hosted.descriptor()->init(), 1);
    EXPECT_EQ(windowProcOf(hosted.window()), installed);

    // Had the second install taken the hook for the host's procedure, every
    // message would now loop back into the hook.
    hosted.openMainMenu();
    EXPECT_NE(hosted.idOf("何もしない"), 0u);
}

} // namespace
