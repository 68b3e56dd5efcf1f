// The product code linked into this executable never reaches the real
// ExitWindowsEx or SetSystemPowerState: both entries of systemCalls fail the
// running test. Set up before the first test; call again to restore.
#pragma once

void refuseSystemEffects();
