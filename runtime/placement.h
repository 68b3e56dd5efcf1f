// Where a dialog opens: centred on its owner and wholly inside the work area
// of the owner's monitor, or centred on the monitor that holds a window.
#pragma once

#include <windows.h>

#include <cstddef>

struct MonitorArea {
    RECT monitor;   // the whole monitor, in virtual-screen coordinates
    RECT work;      // less the task bar and other docked bars
};

// The work area of the monitor that holds the largest part of window; when
// it overlaps none, the one nearest to it; the first one on a tie. count is
// at least 1.
RECT workAreaFor(const RECT& window, const MonitorArea* monitors, size_t count);

// The place of a box of box's size centred on over, then moved the least
// needed to lie wholly inside area (its top left corner inside area when it
// is larger than area).
RECT centredInside(const RECT& box, const RECT& over, const RECT& area);

// Moves dialog, keeping its size and Z order: centred on owner, wholly on
// the work area of owner's monitor.
void centreOnOwner(HWND dialog, HWND owner);

// Moves dialog, keeping its size and Z order: centred in the work area of
// the monitor that holds window.
void centreOnMonitorOf(HWND dialog, HWND window);
