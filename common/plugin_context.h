// What the parts below the plug-in's top need from it, handed down so that
// they know nothing of the plug-in's own objects: the host's handles, the
// Windows version and the countdown seconds. Defined with the module's
// objects.
#pragma once

#include <windows.h>

#include "common/host_interface.h"
#include "common/records.h"

struct PluginContext {
    // The module instance (the dialog templates and the version resource)
    // and the host's main window, as the host filled them in before init.
    const PluginDescriptor* host;
    // The Windows version that init read: only the NT family has privileges.
    const OSVERSIONINFOA* version;
    // An action's countdown seconds; 0 for no countdown.
    UINT (*countdownSeconds)(ActionProc action);
};

extern const PluginContext pluginContext;
