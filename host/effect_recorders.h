// Stand-ins for the calls whose effects reach beyond the process (ending the
// session, powering the machine down, changing the token). A plug-in loaded
// by the stand-in host calls these instead: they write what was asked to the
// host's log and change nothing. The plug-in's questions about the machine
// and its message boxes go to the stand-ins of host/machine_stand_ins.h.
#pragma once

#include <windows.h>

class HostLog;

// Redirects module's imports of ExitWindowsEx, SetSystemPowerState and the
// three privilege calls to the recorders, which write to log, and its
// imports of LoadLibraryW, GetProcAddress and MessageBoxW to the machine's
// stand-ins. False when ExitWindowsEx or SetSystemPowerState could not be
// redirected: the module must then not be started.
bool redirectSystemEffects(HMODULE module, HostLog& log);
