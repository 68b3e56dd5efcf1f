// Whether this machine can take an action's effect now: the power
// management decides for standby and hibernation (switched off, or a
// machine without those states); every other action can always be tried.
#pragma once

#include "common/records.h"

// Asked anew each time: hibernation can be switched on and off while the
// host runs. The null proc (do nothing) is always available.
bool actionAvailable(ActionProc action);
