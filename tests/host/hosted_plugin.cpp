#include "hosted_plugin.h"

#include <gtest/gtest.h>

#include "host/host_commands.h"
#include "host/menu_text.h"
#include "common/host_interface.h"
#include "plugin/module.h"

std::string builtPluginPath()
{
    return folderOf(executablePath()) + "\\gen_bramvel.dll";
}

void writeSettingsFile(const std::string& path, const std::vector<std::string>& iniLines)
{
    std::string text = "[BRAMVEL]\r\n";
    for (const std::string& line : iniLines) text += line + "\r\n";
    writeBytes(path, text);
}

bool isChecked(const HostedPlugin& hosted, const std::string& label)
{
    for (const std::string& line : hosted.groupLines()) {
        if (line.find("\"" + shown(label) + "\"") != std::string::npos) {
            return line.find(" checked") != std::string::npos;
        }
    }
    return false;
}

WNDPROC windowProcOf(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
}

HostedPlugin::HostedPlugin(const std::vector<std::string>& iniLines, const std::vector<UINT>& tracksMs)
{
    std::string const plugins = folder_.file("Plugins");
    CreateDirectoryA(plugins.c_str(), nullptr);
    pluginPath_ = plugins + "\\gen_bramvel.dll";
    if (!CopyFileA(builtPluginPath().c_str(), pluginPath_.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy " << builtPluginPath();
        return;
    }
    if (!iniLines.empty()) writeSettingsFile(iniPath(), iniLines);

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
}

PluginDescriptor* HostedPlugin::descriptor() const
{
    return plugins_.plugins().empty() ? nullptr : plugins_.plugins().front().descriptor;
}

std::string HostedPlugin::iniPath() const
{
    return folder_.file("Plugins\\gen_bramvel.ini");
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
    return findMenuCommand(mainMenu(), shown(part));
}

void HostedPlugin::pick(const std::string& part)
{
    UINT const id = idOf(part);
    ASSERT_NE(id, 0u) << "no item holds " << shown(part);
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
