// The plug-in's face towards the host: the descriptor record the export
// hands over, and the three entry points it names.
#pragma once

#include "common/host_interface.h"

extern PluginDescriptor pluginDescriptor;

// 0 when the plug-in works (the main window is subclassed), 1 when it does not.
int init();
void config();
void quit();
