// bramvel_host.exe as a process, in its scriptable mode: it loads the
// plug-ins of the Plugins folder beside it, follows the script and writes
// what happened to its log.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/plugin_host.h"
#include "hosted_plugin.h"
#include "support/code_page_932.h"

namespace {

using Lines = std::vector<std::string>;

// A folder with bramvel_host.exe and Plugins\gen_bramvel.dll, removed
// afterwards.
class HostFolder {
public:
    explicit HostFolder(const std::vector<std::string>& iniLines)
    {
        CreateDirectoryA(folder_.file("Plugins").c_str(), nullptr);
        std::string const built = folderOf(executablePath());
        copied_ = CopyFileA((built + "\\bramvel_host.exe").c_str(), exe().c_str(), FALSE) &&
                  CopyFileA(builtPluginPath().c_str(), folder_.file("Plugins\\gen_bramvel.dll").c_str(), FALSE);
        writeSettingsFile(folder_.file("Plugins\\gen_bramvel.ini"), iniLines);
    }

    bool copied() const { return copied_; }
    std::string exe() const { return folder_.file("bramvel_host.exe"); }
    std::string logPath() const { return folder_.file("log.txt"); }

    // Runs the host with arguments; its exit code, or -1 when it did not end
    // within the time.
    DWORD run(const std::string& arguments)
    {
        std::string commandLine = "\"" + exe() + "\" --log \"" + logPath() + "\" " + arguments;
        // Wide, so that a Japanese argument survives any ANSI code page.
        std::wstring wideCommandLine = fromCodePage932(commandLine);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(nullptr, &wideCommandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            fromCodePage932(folder_.path()).c_str(), &startup, &process)) {
            return static_cast<DWORD>(-2);
        }
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
        else TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    }

    // The log's lines, from UTF-8 to code page 932.
    Lines logLines() const
    {
        Lines lines;
        HANDLE file = CreateFileA(logPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return lines;
        std::string utf8(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, &utf8[0], static_cast<DWORD>(utf8.size()), &read, nullptr);
        CloseHandle(file);
        int const wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(read), nullptr, 0);
        std::wstring wide(static_cast<size_t>(wideLength), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(read), &wide[0], wideLength);
        std::string const text = toCodePage932(wide);
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

private:
    TempFolder folder_;
    bool copied_ = false;
};

// Every expected line appears, in this order, among the lines.
::testing::AssertionResult appearInOrder(const Lines& lines, const Lines& expected)
{
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < lines.size() && lines[at] != line) ++at;
        if (at == lines.size()) return ::testing::AssertionFailure() << "missing, or out of order: " << line;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST(HostProcess, ScriptedRunEndsWithTheExitActionClosingTheHost)
{
    HostFolder folder({"EXIT_CDTIME=3"});
    ASSERT_TRUE(folder.copied());
    EXPECT_EQ(folder.run("--tracks 50,50 --countdown fast --show-menu --pick \"" + shown("Winampを終了") + "\" --play"), 0u);
    Lines const log = folder.logLines();
    EXPECT_TRUE(appearInOrder(log, shown(Lines{
        "plugin: import USER32.dll!ExitWindowsEx redirected to a recorder",
        "plugin: import KERNEL32.dll!SetSystemPowerState redirected to a recorder",
        "plugin: init -> 0",
        "menu: WM_INITMENU of the main menu",
        "menu: 40006 \"再生完了後(&F)\" >",
        "menu:   40007 \"何もしない(&I)\" checked radio",
        "script: pick 40008 \"Winampを終了(&X)\"",
        "command: 40008 (lParam 0)",
        "script: play",
        "message: 0x402, end of track 1 of 2",
        "query: is playing -> 1",
        "message: 0x402, end of track 2 of 2",
        "player: playlist finished",
        "query: is playing -> 0",
        "dialog: countdown \"\"",
        "countdown: \"Winamp を終了します ... 1\"",
        "command: 40001 (lParam 0)",
        "host: exiting",
        "plugin: quit",
        "host: main window destroyed",
        "host: closed",
    })));
    // The fall-back, posted before the action started, is handled before
    // the action's own command at its end: inside the countdown.
    EXPECT_TRUE(appearInOrder(log, shown(Lines{"query: is playing -> 0", "command: 40007 (lParam 0)",
                                               "countdown: \"Winamp を終了します ... 1\"",
                                               "command: 40001 (lParam 0)"})));
    for (const std::string& line : log) EXPECT_NE(line.compare(0, 7, "effect:"), 0) << line;
}

TEST(HostProcess, RefusesAModuleWhoseSystemEffectsCannotBeRedirected)
{
    HostFolder folder({});
    ASSERT_TRUE(folder.copied());
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(folder.run(std::string("--no-plugins-folder --exit \"") + system + "\\shlwapi.dll\""), 3u);
    EXPECT_TRUE(appearInOrder(folder.logLines(), {"plugin: refused: its system effects cannot be redirected",
                                                  "host: closed"}));
}

} // namespace
