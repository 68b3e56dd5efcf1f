// Whether the texts of a dialog's controls fit them as the dialog shows
// them: measured with each control's own font, in the room its kind leaves
// for text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One line per control whose text needs more room than it has, naming the
// control and the size it needs; empty when every text fits.
std::vector<std::string> textsThatDoNotFit(HWND dialog);
