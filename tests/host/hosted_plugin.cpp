#include "hosted_plugin.h"

#include <gtest/gtest.h>

#include "host/host_commands.h"
#include "host/menu_text.h"
#include "plugin/host_interface.h"

namespace {

std::string makeTemporaryFolder()
{
    static int made = 0;
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    std::string folder = std::string(base) + "bramvel-host-" + std::to_string(GetCurrentProcessId()) + "-" +
                         std::to_string(++made);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void removeTree(const std::string& folder)
{
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string const name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string const path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(path);
            else DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD const start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

void pumpPending()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::string builtPluginPath()
{
    return folderOf(executablePath()) + "\\gen_bramvel.dll";
}

HostedPlugin::HostedPlugin(const std::vector<std::string>& iniLines, const std::vector<UINT>& tracksMs)
{
    folder_ = makeTemporaryFolder();
    std::string const plugins = folder_ + "\\Plugins";
    CreateDirectoryA(plugins.c_str(), nullptr);
    pluginPath_ = plugins + "\\gen_bramvel.dll";
    if (!CopyFileA(builtPluginPath().c_str(), pluginPath_.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy " << builtPluginPath();
        return;
    }
    if (!iniLines.empty()) {
        std::string text = "[BRAMVEL]\r\n";
        for (const std::string& line : iniLines) text += line + "\r\n";
        HANDLE file = CreateFileA(iniPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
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
}

HostedPlugin::~HostedPlugin()
{
    if (!host_.closed()) {
        host_.exit();
        pumpPending();
    }
    plugins_.unloadAll();
    removeTree(folder_);
}

PluginDescriptor* HostedPlugin::descriptor() const
{
    return plugins_.plugins().empty() ? nullptr : plugins_.plugins().front().descriptor;
}

std::string HostedPlugin::iniPath() const
{
    return folder_ + "\\Plugins\\gen_bramvel.ini";
}

void HostedPlugin::openMainMenu()
{
    SendMessageA(window(), WM_INITMENU, reinterpret_cast<WPARAM>(mainMenu()), 0);
}

std::vector<std::string> HostedPlugin::groupLines() const
{
    std::vector<std::string> lines = describeMenu(mainMenu());
    std::string const exitLine = std::to_string(ID_HOST_EXIT) + " ";
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, exitLine.size(), exitLine) == 0) {
            return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
        }
    }
    return {};
}

UINT HostedPlugin::idOf(const std::string& part) const
{
    return findMenuCommand(mainMenu(), part);
}

void HostedPlugin::pick(const std::string& part)
{
    UINT const id = idOf(part);
    ASSERT_NE(id, 0u) << "no item holds " << part;
    SendMessageA(window(), WM_COMMAND, id, 0);
}

bool HostedPlugin::playToEnd()
{
    SendMessageA(window(), WM_COMMAND, ID_HOST_PLAY, 0);
    bool const ended = pumpUntil([&] { return !host_.player().isPlaying(); });
    pumpPending();
    return ended;
}

void HostedPlugin::exit()
{
    SendMessageA(window(), WM_COMMAND, ID_HOST_EXIT, 0);
    pumpPending();
}

void HostedPlugin::configure()
{
    SendMessageA(window(), WM_COMMAND, ID_HOST_CONFIGURE, 0);
}

std::string HostedPlugin::iniValue(const char* key) const
{
    char value[64] = {};
    GetPrivateProfileStringA("BRAMVEL", key, "<absent>", value, sizeof value, iniPath().c_str());
    return value;
}

std::vector<std::string> privilegedEffect(const std::string& call)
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
