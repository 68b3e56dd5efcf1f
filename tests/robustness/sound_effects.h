// The rules that every run of recorded system effects keeps, whatever led
// to it.
#pragma once

#include <string>
#include <vector>

// The recorded effects break no rule: no ExitWindowsEx with EWX_FORCE or
// any flag but shut down, restart and log off, SetSystemPowerState never
// forced, and the shutdown privilege enabled only around one call and
// disabled again right after it.
void expectSoundEffects(const std::vector<std::string>& effects);
