// The plug-in's face towards the host: the descriptor record, the three
// entry points and the module-level objects they start and stop.
#pragma once

#include <windows.h>

#include "common/host_interface.h"

extern PluginDescriptor pluginDescriptor;
extern OSVERSIONINFOA osVersion;
extern char iniPath[MAX_PATH];

// 0 when the plug-in works (the main window is subclassed), 1 when it does not.
int init();
void config();
void quit();
