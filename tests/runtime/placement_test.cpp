// Where dialogs open: the monitor a window is on, and a box centred on its
// owner but kept wholly inside a work area.
#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/placement.h"

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// Two monitors side by side, the second one higher, each with a task bar at
// its foot, and a third one far off to the left.
MonitorArea const monitors[] = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
    {{1920, -200, 3200, 824}, {1920, -200, 3200, 784}},
    {{-5000, 0, -3720, 1024}, {-5000, 0, -3720, 984}},
};

TEST(WorkAreaFor, TakesTheMonitorThatHoldsMostOfTheWindowElseTheNearestOne)
{
    struct Case {
        const char* name;
        RECT window;
        int monitor;
    };
    Case const cases[] = {
        {"inside the first", {100, 100, 500, 400}, 0},
        {"inside the second", {2000, 0, 2400, 300}, 1},
        {"across both, mostly on the second", {1800, 100, 2400, 400}, 1},
        {"across both, mostly on the first", {1500, 100, 2000, 400}, 0},
        {"equal parts: the first one listed", {1820, 100, 2020, 400}, 0},
        {"off screen to the right, beside the second", {3300, 0, 3600, 300}, 1},
        {"off screen far left, next to the third", {-32000, -32000, -31840, -31970}, 2},
        {"below everything, under the first", {900, 3000, 1000, 3100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(workAreaFor(c.window, monitors, 3), monitors[c.monitor].work);
    }
}

TEST(CentredInside, CentresOnTheOwnerAndMovesOnlyAsFarAsTheAreaNeeds)
{
    RECT const area = {0, 0, 1920, 1040};
    RECT const box = {0, 0, 300, 200};
    struct Case {
        const char* name;
        RECT over;
        RECT expected;
    };
    Case const cases[] = {
        {"owner in the middle", {810, 420, 1110, 620}, {810, 420, 1110, 620}},
        {"owner larger than the box", {0, 0, 1000, 800}, {350, 300, 650, 500}},
        {"owner hanging off the right", {1800, 400, 2200, 600}, {1620, 400, 1920, 600}},
        {"owner above the top", {100, -400, 300, -100}, {50, 0, 350, 200}},
        {"owner under the task bar", {500, 1000, 700, 1100}, {450, 840, 750, 1040}},
        {"owner far off screen, as a skinned main window", {-32000, -32000, -31600, -31700},
         {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredInside(box, c.over, area), c.expected);
    }
    // A box larger than the area keeps its size with its corner inside.
    EXPECT_EQ(centredInside({0, 0, 2500, 1200}, {0, 0, 100, 100}, area), (RECT{0, 0, 2500, 1200}));
}

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow(int x, int y, int width, int height)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = plainProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"bramvel placement test";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, x, y, width, height, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

TEST(CentreOnOwner, PutsTheDialogOverItsOwnerOnTheScreen)
{
    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    HWND owner = makeWindow(work.left + 40, work.top + 60, 400, 300);
    HWND dialog = makeWindow(0, 0, 200, 100);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(dialog, nullptr);

    centreOnOwner(dialog, owner);
    RECT placed = {};
    GetWindowRect(dialog, &placed);
    EXPECT_EQ(placed, (RECT{work.left + 140, work.top + 160, work.left + 340, work.top + 260}));

    // An owner far off screen leaves the dialog at the screen's edge, whole.
    SetWindowPos(owner, nullptr, -32000, -32000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    centreOnOwner(dialog, owner);
    GetWindowRect(dialog, &placed);
    EXPECT_EQ(placed, (RECT{work.left, work.top, work.left + 200, work.top + 100}));

    // Centred on the monitor of a window, whatever the window's own place.
    centreOnMonitorOf(dialog, owner);
    GetWindowRect(dialog, &placed);
    LONG const left = work.left + (work.right - work.left - 200) / 2;
    LONG const top = work.top + (work.bottom - work.top - 100) / 2;
    EXPECT_EQ(placed, (RECT{left, top, left + 200, top + 100}));

    DestroyWindow(dialog);
    DestroyWindow(owner);
}

} // namespace
