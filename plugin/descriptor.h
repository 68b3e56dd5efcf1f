// The plug-in's face towards the host: the descriptor record, the three
// entry points and the module-level objects they start and stop.
#pragma once

#include <windows.h>

#include <cstddef>

struct PluginDescriptor {
    int version;
    const char* description;
    int (*init)();
    void (*config)();
    void (*quit)();
    HWND hostWindow;          // filled by the host before init
    HINSTANCE moduleInstance; // filled by the host before init
};

// The host reads the record by these offsets.
static_assert(offsetof(PluginDescriptor, version) == 0, "descriptor layout");
static_assert(offsetof(PluginDescriptor, description) == 4, "descriptor layout");
static_assert(offsetof(PluginDescriptor, init) == 8, "descriptor layout");
static_assert(offsetof(PluginDescriptor, config) == 12, "descriptor layout");
static_assert(offsetof(PluginDescriptor, quit) == 16, "descriptor layout");
static_assert(offsetof(PluginDescriptor, hostWindow) == 20, "descriptor layout");
static_assert(offsetof(PluginDescriptor, moduleInstance) == 24, "descriptor layout");
static_assert(sizeof(PluginDescriptor) == 28, "descriptor layout");

extern PluginDescriptor pluginDescriptor;
extern OSVERSIONINFOA osVersion;
extern char iniPath[MAX_PATH];

// 0 when the plug-in works (the main window is subclassed), 1 when it does not.
int init();
void config();
void quit();
