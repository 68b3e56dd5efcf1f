#include "runtime/placement.h"

namespace {

LONG overlap(LONG low1, LONG high1, LONG low2, LONG high2)
{
    LONG const low = low1 > low2 ? low1 : low2;
    LONG const high = high1 < high2 ? high1 : high2;
    return high > low ? high - low : 0;
}

// How far apart two ranges are; 0 when they touch or overlap.
LONG gap(LONG low1, LONG high1, LONG low2, LONG high2)
{
    if (high1 < low2) return low2 - high1;
    if (high2 < low1) return low1 - high2;
    return 0;
}

LONG clampStart(LONG start, LONG size, LONG low, LONG high)
{
    if (start + size > high) start = high - size;
    if (start < low) start = low;
    return start;
}

// Every monitor's rectangles; the primary one alone when they cannot be had.
struct MonitorList {
    MonitorArea areas[16];
    size_t count = 0;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MonitorList* list = reinterpret_cast<MonitorList*>(data);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) list->areas[list->count++] = {info.rcMonitor, info.rcWork};
    return list->count < sizeof list->areas / sizeof list->areas[0];
}

RECT workAreaOfWindow(HWND window)
{
    MonitorList list;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
    if (list.count == 0) {
        RECT work = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return work;
    }
    RECT rect = {};
    if (!GetWindowRect(window, &rect)) return list.areas[0].work;
    return workAreaFor(rect, list.areas, list.count);
}

void moveTo(HWND dialog, const RECT& place)
{
    SetWindowPos(dialog, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

RECT workAreaFor(const RECT& window, const MonitorArea* monitors, size_t count)
{
    size_t best = 0;
    LONGLONG bestShared = -1;
    for (size_t i = 0; i < count; ++i) {
        const RECT& m = monitors[i].monitor;
        LONGLONG shared = LONGLONG(overlap(window.left, window.right, m.left, m.right)) *
                          overlap(window.top, window.bottom, m.top, m.bottom);
        if (shared > bestShared) {
            best = i;
            bestShared = shared;
        }
    }
    if (bestShared > 0) return monitors[best].work;

    LONGLONG bestDistance = -1;
    for (size_t i = 0; i < count; ++i) {
        const RECT& m = monitors[i].monitor;
        LONGLONG dx = gap(window.left, window.right, m.left, m.right);
        LONGLONG dy = gap(window.top, window.bottom, m.top, m.bottom);
        LONGLONG distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return monitors[best].work;
}

RECT centredInside(const RECT& box, const RECT& over, const RECT& area)
{
    LONG const width = box.right - box.left;
    LONG const height = box.bottom - box.top;
    LONG left = over.left + ((over.right - over.left) - width) / 2;
    LONG top = over.top + ((over.bottom - over.top) - height) / 2;
    left = clampStart(left, width, area.left, area.right);
    top = clampStart(top, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}

void centreOnOwner(HWND dialog, HWND owner)
{
    RECT box = {};
    RECT over = {};
    if (!GetWindowRect(dialog, &box) || !GetWindowRect(owner, &over)) return;
    moveTo(dialog, centredInside(box, over, workAreaOfWindow(owner)));
}

void centreOnMonitorOf(HWND dialog, HWND window)
{
    RECT box = {};
    if (!GetWindowRect(dialog, &box)) return;
    RECT const area = workAreaOfWindow(window);
    moveTo(dialog, centredInside(box, area, area));
}
