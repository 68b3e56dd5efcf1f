#include "bramvel_in_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "host/host_commands.h"
#include "host/menu_text.h"
#include "common/host_interface.h"
#include "res/resource.h"
#include "support/settings_fixture.h"

BramvelInHost::BramvelInHost(const Lines& iniLines, const std::vector<UINT>& tracksMs)
{
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    static int made = 0;
    folder_ = std::string(base) + "bramvel-robust-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++made);
    CreateDirectoryA(folder_.c_str(), nullptr);
    CreateDirectoryA((folder_ + "\\Plugins").c_str(), nullptr);
    pluginPath_ = folder_ + "\\Plugins\\gen_bramvel.dll";
    std::string const built = folderOf(executablePath()) + "\\gen_bramvel.dll";
    if (!CopyFileA(built.c_str(), pluginPath_.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy " << built;
        return;
    }
    if (!iniLines.empty()) {
        std::string text = "[BRAMVEL]\r\n";
        for (const std::string& line : iniLines) text += line + "\r\n";
        writeBytes(folder_ + "\\Plugins\\gen_bramvel.ini", text);
    }

    HostOptions options;
    options.tracksMs = tracksMs;
    options.postQuitOnDestroy = false;
    options.show = false;
    if (!host_.create(options)) {
        ADD_FAILURE() << "cannot create the host's window";
        return;
    }
    started_ = plugins_.load(pluginPath_, host_.window());
    if (started_) descriptor_ = plugins_.plugins().front().descriptor;
}

BramvelInHost::~BramvelInHost()
{
    if (window() && !host_.closed()) {
        host_.exit();
        pumpPending();
    }
    plugins_.unloadAll();
    // A module that could not let go of the window stays loaded, and its
    // file with it.
    removePath(folder_);
}

void BramvelInHost::openMainMenu()
{
    SendMessageA(window(), WM_INITMENU, reinterpret_cast<WPARAM>(mainMenu()), 0);
}

std::vector<BramvelInHost::Item> BramvelInHost::groupItems() const
{
    std::vector<Item> items;
    if (!mainMenu()) return items;
    bool afterExit = false;
    for (const std::string& line : describeMenu(mainMenu())) {
        size_t start = line.find_first_not_of(' ');
        UINT id = static_cast<UINT>(std::strtoul(line.c_str() + start, nullptr, 10));
        if (id == ID_HOST_EXIT) {
            afterExit = true;
            continue;
        }
        size_t quote = line.find('"');
        size_t endQuote = line.rfind('"');
        if (!afterExit || quote == std::string::npos || endQuote == quote) continue;
        std::string flags = line.substr(endQuote + 1);
        if (flags.find(" >") != std::string::npos) continue;
        items.push_back({id, line.substr(quote + 1, endQuote - quote - 1), flags.find(" checked") != std::string::npos,
                         flags.find(" grayed") != std::string::npos});
    }
    return items;
}

UINT BramvelInHost::idOf(const std::string& part) const
{
    for (const Item& item : groupItems()) {
        if (item.text.find(shown(part)) != std::string::npos) return item.id;
    }
    return 0;
}

void BramvelInHost::pick(UINT id)
{
    SendMessageA(window(), WM_COMMAND, id, 0);
}

void BramvelInHost::play()
{
    SendMessageA(window(), WM_COMMAND, ID_HOST_PLAY, 0);
}

void BramvelInHost::quitAndUnloadWhileTheWindowLives()
{
    plugins_.unloadAll();
    descriptor_ = nullptr;
}

bool BramvelInHost::moduleLoaded() const
{
    return GetModuleHandleA(pluginPath_.c_str()) != nullptr;
}

Lines privilegedEffect(const std::string& call)
{
    return {
        "effect: LookupPrivilegeValueA(SeShutdownPrivilege)",
        "effect: OpenProcessToken(0x20)",
        "effect: AdjustTokenPrivileges(SeShutdownPrivilege enabled)",
        "effect: " + call,
        "effect: LookupPrivilegeValueA(SeShutdownPrivilege)",
        "effect: OpenProcessToken(0x20)",
        "effect: AdjustTokenPrivileges(SeShutdownPrivilege disabled)",
    };
}

void expectSoundEffects(const Lines& effects)
{
    bool enabled = false;
    int callsWhileEnabled = 0;
    for (const std::string& line : effects) {
        unsigned long first = 0;
        unsigned long second = 0;
        if (std::sscanf(line.c_str(), "effect: ExitWindowsEx(%lu, %lu)", &first, &second) == 2) {
            EXPECT_TRUE(first == EWX_LOGOFF || first == EWX_SHUTDOWN || first == EWX_REBOOT) << line;
            EXPECT_EQ(first & EWX_FORCE, 0ul) << line;
            EXPECT_EQ(second, 0ul) << line;
            if (enabled) ++callsWhileEnabled;
        } else if (std::sscanf(line.c_str(), "effect: SetSystemPowerState(%lu, %lu)", &first, &second) == 2) {
            EXPECT_EQ(second, 0ul) << "forced: " << line;
            if (enabled) ++callsWhileEnabled;
        } else if (line == "effect: AdjustTokenPrivileges(SeShutdownPrivilege enabled)") {
            EXPECT_FALSE(enabled) << "enabled twice";
            enabled = true;
            callsWhileEnabled = 0;
        } else if (line == "effect: AdjustTokenPrivileges(SeShutdownPrivilege disabled)") {
            EXPECT_TRUE(enabled) << "disabled without being enabled";
            EXPECT_EQ(callsWhileEnabled, 1) << "the privilege held for other than one call";
            enabled = false;
        } else if (line.compare(0, 30, "effect: AdjustTokenPrivileges(") == 0) {
            ADD_FAILURE() << "another adjustment of the token: " << line;
        }
    }
    EXPECT_FALSE(enabled) << "the shutdown privilege was left enabled";
}

namespace {

bool dialogHolds(HWND dialog, int id)
{
    char className[16] = {};
    GetClassNameA(dialog, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0 && GetDlgItem(dialog, id) != nullptr;
}

BOOL CALLBACK countCountdown(HWND window, LPARAM count)
{
    if (isCountdown(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

} // namespace

// The About box holds a control 1004 as well, but no button 3.
bool isCountdown(HWND dialog)
{
    return dialogHolds(dialog, IDC_COUNTDOWN_TEXT) && dialogHolds(dialog, IDC_COUNTDOWN_CANCEL);
}

bool isNotice(HWND dialog)
{
    return dialogHolds(dialog, IDC_NOTICE_DONT_SHOW);
}

bool isConfiguration(HWND dialog)
{
    return dialogHolds(dialog, IDC_CONFIG_SUBMENU);
}

int countdownsOpen()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countCountdown, reinterpret_cast<LPARAM>(&count));
    return count;
}
