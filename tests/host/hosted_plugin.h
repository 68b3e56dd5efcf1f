// The real plug-in in the stand-in host, in this process: a temporary folder
// holding Plugins\gen_bramvel.dll (a copy of the build's) and, when given,
// its gen_bramvel.ini; the host's main window with the module loaded and
// started; the host's log, where the recorders write the system effects.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/host_log.h"
#include "host/host_window.h"
#include "host/plugin_host.h"
#include "support/message_pump.h"
#include "support/settings_fixture.h"
#include "support/shown_text.h"
#include "plugin/module.h"

class HostedPlugin {
public:
    // iniLines go into section BRAMVEL of the settings file; none: no file.
    explicit HostedPlugin(const std::vector<std::string>& iniLines = {},
                          const std::vector<UINT>& tracksMs = {30, 30});
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    bool started() const { return started_; }
    HostWindow& host() { return host_; }
    PluginHost& plugins() { return plugins_; }
    HostLog& log() { return log_; }
    HWND window() const { return host_.window(); }
    HMENU mainMenu() const { return host_.mainMenu(); }
    PluginDescriptor* descriptor() const;
    const std::string& folder() const { return folder_.path(); }
    const std::string& pluginPath() const { return pluginPath_; }
    std::string iniPath() const;

    // What the system sends to the window when its main menu is about to open.
    void openMainMenu();

    // The lines of the main menu from its Exit item on: the group's part.
    std::vector<std::string> groupLines() const;

    // The command id of the item whose text holds part (in Japanese, shown()
    // in the plug-in's language); 0 when none does.
    UINT idOf(const std::string& part) const;

    // The command that a click on the item sends.
    void pick(const std::string& part);

    // Starts the playlist and dispatches messages until it has finished and
    // everything the end of playback set off has been handled.
    bool playToEnd();

    // The host's Exit: quit for the plug-in, then the window goes.
    void exit();

    // Config of the plug-in, as the host's configure item calls it.
    void configure();

    // A value of the settings file; "<absent>" when it has no such key.
    std::string iniValue(const char* key) const;

    // The log lines of the recorded system effects, in order.
    std::vector<std::string> effects() const { return log_.linesStartingWith("effect: "); }

    // The log lines of the commands the host received, in order.
    std::vector<std::string> commands() const { return log_.linesStartingWith("command: "); }

private:
    // First, so that it goes last: after the module has been unloaded.
    TempFolder folder_;
    HostLog log_;
    PluginHost plugins_{log_};
    HostWindow host_{log_, plugins_};
    std::string pluginPath_;
    bool started_ = false;
};

// The "effect:" lines of shut down (EWX_SHUTDOWN) with the shutdown
// privilege enabled before and disabled after, as on the NT family.
std::vector<std::string> privilegedEffect(const std::string& call);

// The build's own gen_bramvel.dll, beside the test executable.
std::string builtPluginPath();

// Writes a settings file: section BRAMVEL holding iniLines.
void writeSettingsFile(const std::string& path, const std::vector<std::string>& iniLines);

// Whether the group's item whose text is label (in Japanese, shown() in the
// plug-in's language) carries the mark.
bool isChecked(const HostedPlugin& hosted, const std::string& label);

// The procedure that receives the window's messages now.
WNDPROC windowProcOf(HWND window);
