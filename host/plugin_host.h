// Loads general-purpose plug-ins as the host does and drives their three
// entry points: the export, the descriptor's version, the two handles, init;
// config on request; quit before the module is unloaded.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/host_interface.h"
#include "host/machine_stand_ins.h"

class HostLog;

struct LoadedPlugin {
    std::string path;
    HMODULE module = nullptr;
    PluginDescriptor* descriptor = nullptr;
    bool quitCalled = false;
};

class PluginHost {
public:
    explicit PluginHost(HostLog& log) : log_(log) {}
    ~PluginHost() { unloadAll(); }
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads every gen_*.dll of folder; the number started.
    int loadFolder(const std::string& folder, HWND hostWindow);

    // Loads one module and starts it. Refused (and unloaded again) when its
    // system effects cannot be redirected to recorders, when it has no export
    // or a descriptor of another version, and when init does not answer 0.
    bool load(const std::string& path, HWND hostWindow);

    void configAll();

    // Calls quit of every started plug-in that has not had it, newest first.
    void quitAll();

    // Unloads every module, newest first, after quit where it is still due.
    // The host's window must be gone by then: a plug-in may have left its
    // procedure in the window.
    void unloadAll();

    const std::vector<LoadedPlugin>& plugins() const { return plugins_; }

    // What the plug-ins loaded from now on are told of the machine.
    MachineAnswers machine;

private:
    HostLog& log_;
    std::vector<LoadedPlugin> plugins_;
};

// The folder of path, without the trailing backslash.
std::string folderOf(const std::string& path);

// The full path of the running executable.
std::string executablePath();
