// The real gen_bramvel.dll in the stand-in host, in this process: a copy of
// the build's module in a folder of its own (so that every test gets a fresh
// module with fresh statics), its settings file when given, the host's main
// window, and the host's log, where the recorders that replace the module's
// imports of the system effects write what was asked of them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/host_log.h"
#include "host/host_window.h"
#include "host/plugin_host.h"
#include "support/message_pump.h"
#include "support/shown_text.h"

using Lines = std::vector<std::string>;

class BramvelInHost {
public:
    // iniLines go into section BRAMVEL of the settings file; none: no file.
    explicit BramvelInHost(const Lines& iniLines = {}, const std::vector<UINT>& tracksMs = {60000});
    ~BramvelInHost();
    BramvelInHost(const BramvelInHost&) = delete;
    BramvelInHost& operator=(const BramvelInHost&) = delete;

    bool started() const { return started_; }
    HostWindow& host() { return host_; }
    PluginHost& plugins() { return plugins_; }
    HostLog& log() { return log_; }
    HWND window() const { return host_.window(); }
    HMENU mainMenu() const { return host_.mainMenu(); }
    PluginDescriptor* descriptor() const { return descriptor_; }
    const std::string& pluginPath() const { return pluginPath_; }

    // What the system sends when the main menu is about to open.
    void openMainMenu();

    // Command ids and texts of the group's items (not its submenu item, not
    // the separator), in menu order.
    struct Item {
        UINT id;
        std::string text;
        bool checked;
        bool grayed;
    };
    std::vector<Item> groupItems() const;

    // The id of the group's item whose text holds part (in Japanese, shown()
    // in the plug-in's language); 0 when none does.
    UINT idOf(const std::string& part) const;

    // The command a click on the item sends.
    void pick(UINT id);

    // Starts the playlist; its tracks end only when endTrack says so.
    void play();

    // quit, then FreeLibrary, as the host does at its end, but with the
    // host's window still there to receive messages.
    void quitAndUnloadWhileTheWindowLives();

    // Whether this test's copy of the module is still loaded.
    bool moduleLoaded() const;

    // The "effect:" lines of the log.
    Lines effects() const { return log_.linesStartingWith("effect: "); }

private:
    HostLog log_;
    PluginHost plugins_{log_};
    HostWindow host_{log_, plugins_};
    std::string folder_;
    std::string pluginPath_;
    PluginDescriptor* descriptor_ = nullptr;
    bool started_ = false;
};

// The "effect:" lines of one privileged call: the shutdown privilege
// enabled, the call, the privilege disabled.
Lines privilegedEffect(const std::string& call);

// The recorded effects break no rule: no ExitWindowsEx with EWX_FORCE or
// any flag but shut down, restart and log off, SetSystemPowerState never
// forced, and the shutdown privilege enabled only around one call and
// disabled again right after it.
void expectSoundEffects(const Lines& effects);

// Dialogs of this thread by what they hold.
bool isCountdown(HWND dialog);
bool isNotice(HWND dialog);
bool isConfiguration(HWND dialog);

// How many countdown dialogs of this thread exist now.
int countdownsOpen();
