// What gen_bramvel.dll costs the host it runs in, each figure measured side by
// side with its baseline in one run, as a median over rounds with the
// smallest and largest round beside it:
//   1. a message through the host's main window with the plug-in's subclass,
//      against a subclass that only forwards, and against no subclass;
//   2. a real opening of the host's main menu (TrackPopupMenu, closed from
//      WM_ENTERIDLE) that rebuilds the group, against one that does not, in
//      both layouts of the group, and what many of them leave behind;
//   3. loading the module and its init, with no settings file and with a
//      full one, against a module that does nothing with the same imports
//      (the plug-in's own image behind idle entry points) and against one
//      that does nothing with only the same imported DLLs, every imported DLL
//      loaded beforehand as in a host that runs;
//   4. the module's size and imports.
// The benchmark never reports the end of playback, so no action can run.
//
// usage: bramvel_bench.exe [--rounds N] [--messages N] [--openings N]
//                          [--cycles N] [--loads N] [--dialogs N]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/host_interface.h"
#include "runtime/unique_resource.h"

namespace {

UINT const cheapMessage = WM_USER + 100;

struct Options {
    int rounds = 9;          // every figure is the median of this many rounds
    int messages = 1000000;  // messages per window and round
    int openings = 40;       // menu openings of each kind per round
    int cycles = 400;        // openings of each kind counted for what they leave behind
    int loads = 40;          // loads of each kind per round
    int dialogs = 9;         // configuration dialogs shown and cancelled
};

// ---------------------------------------------------------------- owners

struct WindowReleaser {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = UniqueResource<HWND, WindowReleaser>;

struct HookReleaser {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
using UniqueHook = UniqueResource<HHOOK, HookReleaser>;

// ---------------------------------------------------------------- figures

double now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One figure over the rounds: the median, and the smallest and largest round.
struct Spread {
    double median;
    double low;
    double high;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double middle = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {middle, values.front(), values.back()};
}

// "12.3 us [11.9..13.0]": the median, then the range over the rounds.
std::string show(const std::vector<double>& values, double scale, const char* unit, int decimals = 1)
{
    Spread s = spreadOf(values);
    char text[96];
    std::snprintf(text, sizeof text, "%.*f%s%s [%.*f..%.*f]", decimals, s.median * scale, *unit ? " " : "",
                  unit, decimals, s.low * scale, decimals, s.high * scale);
    return text;
}

std::vector<double> ratios(const std::vector<double>& numerators, const std::vector<double>& denominators)
{
    std::vector<double> result;
    for (size_t i = 0; i < numerators.size(); ++i) result.push_back(numerators[i] / denominators[i]);
    return result;
}

// ---------------------------------------------------------------- the host

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The menu has been shown and painted and waits for the user: the
    // opening is complete. EndMenu posts the cancel that closes it.
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) EndMenu();
    return DefWindowProcA(window, message, wParam, lParam);
}

// The cheapest subclass there is: every message goes on to the previous
// procedure.
WNDPROC forwardedPrevious = nullptr;

LRESULT CALLBACK forwarderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(forwardedPrevious, window, message, wParam, lParam);
}

UniqueWindow makeHostWindow()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = hostProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = "BramvelBenchHost";
        RegisterClassA(&windowClass);
        registered = true;
    }
    return UniqueWindow(CreateWindowExA(0, "BramvelBenchHost", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 300, 120,
                                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
}

// The main menu of a player: 20 items at the top, 60 in six submenus. Only
// the first item (40041) and Exit (40001) have ids the plug-in knows; the
// others are numbered from 40100.
struct MenuRow {
    const char* text;       // null for a separator
    UINT id;                // 0: the next free number
    int children;           // items of the submenu that this row opens
    const char* childText;  // their text, numbered
};

const MenuRow mainMenuRows[] = {
    {"&Play file...\tL", ID_HOST_MAIN_MENU_FIRST, 0, nullptr},
    {"Play &URL...\tCtrl+L", 0, 0, nullptr},
    {"Play &folder...\tShift+L", 0, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    {"&Bookmarks", 0, 8, "Bookmarked track"},
    {"P&layback", 0, 14, "Playback command"},
    {"&Options", 0, 16, "Player option"},
    {"S&kins", 0, 10, "Installed skin"},
    {"&Visualization", 0, 7, "Visualization plug-in"},
    {"&Help", 0, 5, "Help topic"},
    {nullptr, 0, 0, nullptr},
    {"Main &window\tAlt+W", 0, 0, nullptr},
    {"Playlist &editor\tAlt+E", 0, 0, nullptr},
    {"Media &library\tAlt+L", 0, 0, nullptr},
    {"&Video\tAlt+V", 0, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    {"&Preferences...\tCtrl+P", 0, 0, nullptr},
    {"&About...", 0, 0, nullptr},
    {nullptr, 0, 0, nullptr},
    {"E&xit", ID_HOST_EXIT, 0, nullptr},
};

int menuItemsInAll()
{
    int count = 0;
    for (const MenuRow& row : mainMenuRows) count += 1 + row.children;
    return count;
}

UniqueMenu makeMainMenu()
{
    UniqueMenu menu(CreatePopupMenu());
    UINT next = 40100;
    for (const MenuRow& row : mainMenuRows) {
        if (!row.text) {
            AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
        } else if (row.children) {
            HMENU submenu = CreatePopupMenu();
            for (int child = 1; child <= row.children; ++child) {
                std::string text = std::string(row.childText) + " &" + std::to_string(child);
                AppendMenuA(submenu, MF_STRING, next++, text.c_str());
            }
            AppendMenuA(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), row.text);
        } else {
            AppendMenuA(menu.get(), MF_STRING, row.id ? row.id : next++, row.text);
        }
    }
    return menu;
}

// One real opening of the main menu, as the host opens it on a right click:
// shown, painted, idle, cancelled, closed.
double secondsPerOpening(HWND owner, HMENU menu)
{
    double start = now();
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, 40, 40, 0, owner, nullptr);
    return now() - start;
}

double secondsForMessages(HWND window, int count)
{
    double start = now();
    for (int i = 0; i < count; ++i) SendMessageA(window, cheapMessage, 0, 0);
    return now() - start;
}

// ---------------------------------------------------------------- the plug-in

std::string folderOfExecutable()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    return path;
}

// A fresh folder for private copies of the modules, so that the plug-in's
// settings file (beside it) is the benchmark's and nothing the user has is
// touched.
std::string privateFolder()
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "bramvel-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string privateCopy(const std::string& module, const std::string& folder, const char* name)
{
    std::string copy = folder + "\\" + name;
    if (!CopyFileA(module.c_str(), copy.c_str(), FALSE)) return std::string();
    return copy;
}

// The plug-in's settings file: its module's path with the extension .ini.
std::string settingsPathOf(const std::string& module)
{
    return module.substr(0, module.rfind('.')) + ".ini";
}

// Every key of the section, each with a value other than its default.
const char fullSettings[] =
    "[BRAMVEL]\r\n"
    "SUBMENU=0\r\n"
    "SELECTITEMAFTERCALL=0\r\n"
    "PROCSELECTITEMAFTERCALL=HALT\r\n"
    "REMEMBERSELECTEDITEM=1\r\n"
    "DEFAULTSELECTITEM=SUSPEND\r\n"
    "SHOWNOTICE=0\r\n"
    "FORCEIFHUNG=1\r\n"
    "LANGUAGE=ja\r\n"
    "EXIT_ENABLED=0\r\n"
    "EXIT_CDTIME=15\r\n"
    "SHUTDOWN_ENABLED=0\r\n"
    "SHUTDOWN_CDTIME=60\r\n"
    "REBOOT_ENABLED=1\r\n"
    "REBOOT_CDTIME=45\r\n"
    "LOGGOFF_ENABLED=1\r\n"
    "LOGGOFF_CDTIME=20\r\n"
    "SUSPEND_ENABLED=0\r\n"
    "SUSPEND_CDTIME=25\r\n"
    "HALT_ENABLED=0\r\n"
    "HALT_CDTIME=35\r\n"
    "TIMERMINUTES=10,20,40,80\r\n"
    "FADEOUT=0\r\n";

// Written anew each time, so that the profile functions find a file changed
// since they last read it, as at a host's start.
bool writeSettings(const std::string& path, const char* text)
{
    UniqueHandle file =
        ownFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    DWORD length = static_cast<DWORD>(std::strlen(text));
    BOOL ok = WriteFile(file.get(), text, length, &written, nullptr);
    return ok && written == length;
}

void removeSettings(const std::string& path)
{
    DeleteFileA(path.c_str());
}

// A plug-in loaded and started as the host does it; quit and unloaded when it
// goes.
class LoadedPlugin {
public:
    LoadedPlugin(const std::string& path, HWND window) : module_(LoadLibraryA(path.c_str()))
    {
        if (!module_) return;
        auto getPlugin = reinterpret_cast<GetPluginFunction>(GetProcAddress(module_.get(), HOST_PLUGIN_EXPORT_NAME));
        PluginDescriptor* found = getPlugin ? getPlugin() : nullptr;
        if (!found || found->version != HOST_GENERAL_PLUGIN_VERSION) return;
        found->hostWindow = window;
        found->moduleInstance = module_.get();
        if (found->init() == 0) descriptor_ = found;
    }
    ~LoadedPlugin()
    {
        if (descriptor_) descriptor_->quit();
    }
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;

    PluginDescriptor* descriptor() const { return descriptor_; }

    // Marks the group for a rebuild at the next opening, as closing the
    // configuration dialog does. Pointed at a module without the dialog's
    // template, config fails to open the dialog at once, without creating a
    // window, and still marks the group.
    void markForRebuild()
    {
        descriptor_->moduleInstance = GetModuleHandleA(nullptr);
        descriptor_->config();
        descriptor_->moduleInstance = module_.get();
    }

private:
    UniqueLibrary module_;
    PluginDescriptor* descriptor_ = nullptr;
};

// ---------------------------------------------------------------- leftovers

// Menus alive in the process, counted by handle. A USER handle's low word is
// 0x20 plus twice its slot, and a handle whose high word is 0 matches the
// slot whatever its generation.
int liveMenus()
{
    int count = 0;
    for (UINT_PTR handle = 0x20; handle < 0x10000; handle += 2) {
        if (IsMenu(reinterpret_cast<HMENU>(handle))) ++count;
    }
    return count;
}

BOOL CALLBACK countChildWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK countThreadWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, countChildWindow, count);
    return TRUE;
}

// The windows of this thread: the host's, and any the menu or the plug-in
// left behind.
int liveWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countThreadWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Bytes in use in every heap of the process; the plug-in allocates on the
// process heap, and Wine keeps its menus' items there too.
SIZE_T busyHeapBytes()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    SIZE_T bytes = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

// Committed private memory of the process, region by region: what Windows
// calls its private bytes. GetProcessMemoryInfo answers 0 for PrivateUsage
// under Wine.
SIZE_T privateBytes()
{
    SIZE_T bytes = 0;
    MEMORY_BASIC_INFORMATION region = {};
    for (const BYTE* address = nullptr; VirtualQuery(address, &region, sizeof region);) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
        const BYTE* next = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
        if (next <= address) break;
        address = next;
    }
    return bytes;
}

struct Stock {
    DWORD userObjects;
    DWORD gdiObjects;
    int menus;
    int windows;
    SIZE_T heapBytes;
    SIZE_T privateBytes;
};

Stock takeStock()
{
    return {GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            liveMenus(),
            liveWindows(),
            busyHeapBytes(),
            privateBytes()};
}

long change(SIZE_T after, SIZE_T before)
{
    return static_cast<long>(after) - static_cast<long>(before);
}

// With the GetGuiResources figure when asked; Wine answers 0 there for a
// process that holds windows and menus.
std::string showChange(const Stock& before, const Stock& after, bool withGuiResources)
{
    char guiObjects[96] = "";
    if (withGuiResources && !before.userObjects && !after.userObjects) {
        std::snprintf(guiObjects, sizeof guiObjects, ", GetGuiResources unavailable (answers 0 under Wine)");
    } else if (withGuiResources) {
        std::snprintf(guiObjects, sizeof guiObjects, ", GetGuiResources USER %+ld, GDI %+ld",
                      change(after.userObjects, before.userObjects), change(after.gdiObjects, before.gdiObjects));
    }
    char text[256];
    std::snprintf(text, sizeof text, "menus %+d, windows %+d, heap %+ld bytes, private bytes %+ld KiB%s",
                  after.menus - before.menus, after.windows - before.windows,
                  change(after.heapBytes, before.heapBytes), change(after.privateBytes, before.privateBytes) / 1024,
                  guiObjects);
    return text;
}

// ---------------------------------------------------------------- 1. the hook

// Ends every dialog of this thread as soon as it is activated, with Cancel.
LRESULT CALLBACK cancelDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) PostMessageA(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDCANCEL, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void hookCost(const Options& options, const std::string& plugin)
{
    removeSettings(settingsPathOf(plugin));
    UniqueWindow bare = makeHostWindow();
    UniqueWindow forwarded = makeHostWindow();
    forwardedPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(forwarded.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwarderProc)));
    UniqueWindow hooked = makeHostWindow();
    UniqueMenu menu = makeMainMenu();
    LoadedPlugin loaded(plugin, hooked.get());
    if (!loaded.descriptor()) {
        std::printf("hook: the plug-in did not start\n");
        return;
    }
    // The group in place, as after the first opening.
    SendMessageA(hooked.get(), WM_INITMENU, reinterpret_cast<WPARAM>(menu.get()), 0);

    // The three take turns in bursts, so that whatever else the machine does
    // falls on all three alike.
    HWND windows[] = {bare.get(), forwarded.get(), hooked.get()};
    int const burst = 10000;
    int const bursts = std::max(1, options.messages / burst);
    std::vector<double> times[3];
    for (int round = 0; round < options.rounds; ++round) {
        double total[3] = {};
        for (int b = 0; b < bursts; ++b) {
            for (int k = 0; k < 3; ++k) {
                int which = (b + round + k) % 3;
                total[which] += secondsForMessages(windows[which], burst);
            }
        }
        for (int k = 0; k < 3; ++k) times[k].push_back(total[k] / (static_cast<double>(bursts) * burst));
    }
    std::printf("hook: %d rounds of %d messages per window, in turns of %d; per message, median [least..most "
                "round]:\n",
                options.rounds, bursts * burst, burst);
    std::printf("hook:   bare window %s, forwarder %s, bramvel %s\n", show(times[0], 1e9, "ns").c_str(),
                show(times[1], 1e9, "ns").c_str(), show(times[2], 1e9, "ns").c_str());
    std::printf("hook:   bramvel / forwarder = %s   forwarder / bare = %s   bramvel / bare = %s\n",
                show(ratios(times[2], times[1]), 1, "", 3).c_str(), show(ratios(times[1], times[0]), 1, "", 3).c_str(),
                show(ratios(times[2], times[0]), 1, "", 3).c_str());

    // The configuration dialog itself, shown and cancelled at once.
    std::vector<double> dialogTimes;
    {
        UniqueHook cancel(SetWindowsHookExA(WH_CBT, cancelDialogs, nullptr, GetCurrentThreadId()));
        for (int i = 0; i < options.dialogs; ++i) {
            double start = now();
            loaded.descriptor()->config();
            dialogTimes.push_back(now() - start);
        }
    }
    std::printf("config: the dialog shown and cancelled, %d times: %s each\n", options.dialogs,
                show(dialogTimes, 1e3, "ms").c_str());
}

// ---------------------------------------------------------------- 2. the rebuild

// Times the plug-in's handling of WM_INITMENU inside the real openings: a
// subclass over the plug-in's, taken off again before the plug-in quits,
// since a subclass above its own keeps the plug-in's module loaded for good.
class InitMenuTimer {
public:
    explicit InitMenuTimer(HWND window) : window_(window)
    {
        active_ = this;
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(timerProc)));
    }
    ~InitMenuTimer()
    {
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window_, GWLP_WNDPROC)) == timerProc) {
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        }
        active_ = nullptr;
    }
    InitMenuTimer(const InitMenuTimer&) = delete;
    InitMenuTimer& operator=(const InitMenuTimer&) = delete;

    // The time spent in WM_INITMENU since the last call.
    double take()
    {
        double seconds = seconds_;
        seconds_ = 0;
        return seconds;
    }

private:
    static LRESULT CALLBACK timerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        InitMenuTimer& timer = *active_;
        if (message != WM_INITMENU) return CallWindowProcA(timer.previous_, window, message, wParam, lParam);
        double start = now();
        LRESULT result = CallWindowProcA(timer.previous_, window, message, wParam, lParam);
        timer.seconds_ += now() - start;
        return result;
    }

    static InitMenuTimer* active_;
    HWND window_;
    WNDPROC previous_ = nullptr;
    double seconds_ = 0;
};

InitMenuTimer* InitMenuTimer::active_ = nullptr;

void openingCost(const Options& options, const std::string& plugin, int submenu)
{
    char settings[64];
    std::snprintf(settings, sizeof settings, "[BRAMVEL]\r\nSUBMENU=%d\r\n", submenu);
    if (!writeSettings(settingsPathOf(plugin), settings)) {
        std::printf("opening: the settings file could not be written\n");
        return;
    }
    UniqueWindow window = makeHostWindow();
    ShowWindow(window.get(), SW_SHOW);
    UpdateWindow(window.get());
    // A popup menu closes properly only while its owner is the foreground
    // window.
    SetForegroundWindow(window.get());
    UniqueMenu menu = makeMainMenu();
    int const hostItems = GetMenuItemCount(menu.get());
    LoadedPlugin loaded(plugin, window.get());
    if (!loaded.descriptor()) {
        std::printf("opening: the plug-in did not start\n");
        return;
    }
    InitMenuTimer timer(window.get());

    // The first opening builds the group; a few more of each kind warm up
    // the menu code.
    for (int i = 0; i < 3; ++i) {
        secondsPerOpening(window.get(), menu.get());
        loaded.markForRebuild();
        secondsPerOpening(window.get(), menu.get());
    }
    int const groupItems = GetMenuItemCount(menu.get()) - hostItems;
    if (groupItems <= 0) {
        std::printf("opening, SUBMENU=%d: the group was not built into the main menu\n", submenu);
        return;
    }

    // Openings in pairs, one of each kind, in turn which goes first. Per
    // round, the median opening of each kind and the median difference
    // within a pair: an X server's hiccup of a few milliseconds then moves no
    // figure, and a slow spell of the machine falls on both of a pair.
    std::vector<double> withRebuild, withoutRebuild, extra, initWith, initWithout;
    for (int round = 0; round < options.rounds; ++round) {
        std::vector<double> opening[2], init[2], pairDifferences;
        for (int i = 0; i < options.openings; ++i) {
            for (int k = 0; k < 2; ++k) {
                int const rebuilds = (i + round + k) % 2;
                if (rebuilds) loaded.markForRebuild();
                timer.take();
                opening[rebuilds].push_back(secondsPerOpening(window.get(), menu.get()));
                init[rebuilds].push_back(timer.take());
            }
            pairDifferences.push_back(opening[1].back() - opening[0].back());
        }
        withRebuild.push_back(spreadOf(opening[1]).median);
        withoutRebuild.push_back(spreadOf(opening[0]).median);
        extra.push_back(spreadOf(pairDifferences).median);
        initWith.push_back(spreadOf(init[1]).median);
        initWithout.push_back(spreadOf(init[0]).median);
    }
    std::printf("opening, SUBMENU=%d: %d rounds of %d openings of each kind, TrackPopupMenu on a main menu of %d "
                "items (%d at the top, the group adds %d), closed from WM_ENTERIDLE; the median opening of each "
                "round, median [least..most round]:\n",
                submenu, options.rounds, options.openings, menuItemsInAll(), hostItems, groupItems);
    std::printf("opening, SUBMENU=%d:   with a rebuild %s, without rebuild %s; the rebuild's extra time, with minus "
                "without within a pair, %s\n",
                submenu, show(withRebuild, 1e3, "ms", 2).c_str(), show(withoutRebuild, 1e3, "ms", 2).c_str(),
                show(extra, 1e3, "ms", 2).c_str());
    std::printf("opening, SUBMENU=%d:   with a rebuild / without rebuild = %s\n", submenu,
                show(ratios(withRebuild, withoutRebuild), 1, "", 3).c_str());
    std::printf("opening, SUBMENU=%d:   of which WM_INITMENU, the host's and the plug-in's handling: with a rebuild "
                "%s, without rebuild %s\n",
                submenu, show(initWith, 1e6, "us").c_str(), show(initWithout, 1e6, "us").c_str());

    // What the openings leave behind, each kind in two halves: a leak grows
    // in both, a one-off shows in the first only.
    int const half = options.cycles / 2;
    Stock const start = takeStock();
    std::printf("left behind, SUBMENU=%d: alive before, counted the same way: %d menus, %d windows, heap %lu KiB, "
                "private bytes %lu KiB\n",
                submenu, start.menus, start.windows, static_cast<unsigned long>(start.heapBytes / 1024),
                static_cast<unsigned long>(start.privateBytes / 1024));
    for (int rebuilds = 1; rebuilds >= 0; --rebuilds) {
        Stock stocks[3];
        stocks[0] = takeStock();
        for (int part = 1; part <= 2; ++part) {
            for (int i = 0; i < half; ++i) {
                if (rebuilds) loaded.markForRebuild();
                secondsPerOpening(window.get(), menu.get());
            }
            stocks[part] = takeStock();
        }
        std::printf("left behind, SUBMENU=%d, %d openings %s: %s; the second %d alone: %s\n", submenu, 2 * half,
                    rebuilds ? "with a rebuild" : "without rebuild", showChange(stocks[0], stocks[2], true).c_str(),
                    half, showChange(stocks[1], stocks[2], false).c_str());
    }
}

// ---------------------------------------------------------------- 3. the load

struct ModuleImports {
    std::vector<std::string> dlls;
    int functions = 0;
};

// The module's import table, read from its image without loading what it
// imports.
ModuleImports importsOf(const std::string& path)
{
    ModuleImports imports;
    // Freed before the module is loaded for real: a load of the same file
    // would otherwise be handed this image, its imports unresolved.
    UniqueLibrary image(LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    if (!image) return imports;
    auto* base = reinterpret_cast<const BYTE*>(image.get());
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         directory.VirtualAddress && entry->Name; ++entry) {
        imports.dlls.push_back(reinterpret_cast<const char*>(base + entry->Name));
        DWORD thunks = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
        for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + thunks); thunk->u1.AddressOfData;
             ++thunk) {
            ++imports.functions;
        }
    }
    return imports;
}

// The DLLs the modules import, each once.
std::vector<std::string> dependenciesOf(const std::vector<std::string>& modules)
{
    std::vector<std::string> dlls;
    for (const std::string& module : modules) {
        for (const std::string& dll : importsOf(module).dlls) {
            bool known = false;
            for (const std::string& seen : dlls) known = known || lstrcmpiA(seen.c_str(), dll.c_str()) == 0;
            if (!known) dlls.push_back(dll);
        }
    }
    return dlls;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The three modules measured: the plug-in; its own code and imports behind
// entry points that do nothing; and a plug-in doing nothing that imports a
// few functions from each of the same DLLs.
struct Modules {
    std::string plugin;
    std::string sameImports;
    std::string sameDlls;
};

void loadCost(const Options& options, const Modules& modules, const std::string& preloaded)
{
    // A module kept loaded would make every load below a reference count.
    if (GetModuleHandleA(modules.plugin.c_str())) {
        std::printf("load: gen_bramvel.dll is still loaded, so nothing below would be a load\n");
        return;
    }
    std::string const settingsPath = settingsPathOf(modules.plugin);
    enum Kind { noFile, fullFile, sameImports, sameDlls, kinds };
    const std::string* const paths[kinds] = {&modules.plugin, &modules.plugin, &modules.sameImports,
                                             &modules.sameDlls};
    std::vector<double> times[kinds];
    for (int round = 0; round < options.rounds; ++round) {
        double total[kinds] = {};
        for (int i = 0; i < options.loads; ++i) {
            for (int k = 0; k < kinds; ++k) {
                int const which = (i + round + k) % kinds;
                if (which == fullFile) writeSettings(settingsPath, fullSettings);
                else removeSettings(settingsPath);
                UniqueWindow window = makeHostWindow();
                double start = now();
                LoadedPlugin loaded(*paths[which], window.get());
                total[which] += now() - start;
                if (!loaded.descriptor()) {
                    std::printf("load: %s did not start\n", paths[which]->c_str());
                    return;
                }
            }
        }
        for (int k = 0; k < kinds; ++k) times[k].push_back(total[k] / options.loads);
    }
    removeSettings(settingsPath);
    std::printf("load: %d rounds of %d loads of each kind, LoadLibrary and init, with %s loaded beforehand; per "
                "load, median [least..most round]:\n",
                options.rounds, options.loads, preloaded.c_str());
    std::printf("load:   bramvel with no settings file %s, with a full settings file %s; doing nothing: with the "
                "same imports %s, with the same imported DLLs only %s\n",
                show(times[noFile], 1e6, "us").c_str(), show(times[fullFile], 1e6, "us").c_str(),
                show(times[sameImports], 1e6, "us").c_str(), show(times[sameDlls], 1e6, "us").c_str());
    std::printf("load:   against doing nothing with the same imports: bramvel with no settings file %s, with a full "
                "settings file %s\n",
                show(ratios(times[noFile], times[sameImports]), 1, "", 2).c_str(),
                show(ratios(times[fullFile], times[sameImports]), 1, "", 2).c_str());
    std::printf("load:   against doing nothing with the same imported DLLs only: bramvel with no settings file %s, with "
                "a full settings file %s; what binding the other imports adds, same imports / same DLLs only %s\n",
                show(ratios(times[noFile], times[sameDlls]), 1, "", 2).c_str(),
                show(ratios(times[fullFile], times[sameDlls]), 1, "", 2).c_str(),
                show(ratios(times[sameImports], times[sameDlls]), 1, "", 2).c_str());
}

// ---------------------------------------------------------------- 4. the module

void sizeAndImports(const Modules& modules)
{
    const std::string* const paths[] = {&modules.plugin, &modules.sameDlls, &modules.sameImports};
    const char* const names[] = {"gen_bramvel.dll", "null_plugin.dll", "idle_plugin.dll"};
    DWORD sizes[2] = {};
    for (int k = 0; k < 2; ++k) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (GetFileAttributesExA(paths[k]->c_str(), GetFileExInfoStandard, &data)) sizes[k] = data.nFileSizeLow;
    }
    std::printf("size: gen_bramvel.dll %lu bytes, null_plugin.dll %lu bytes, ratio %.2f\n",
                static_cast<unsigned long>(sizes[0]), static_cast<unsigned long>(sizes[1]),
                sizes[1] ? static_cast<double>(sizes[0]) / sizes[1] : 0.0);
    for (int k = 0; k < 3; ++k) {
        ModuleImports imports = importsOf(*paths[k]);
        std::printf("imports: %s: %s (%d functions)\n", names[k], joined(imports.dlls).c_str(), imports.functions);
    }
}

void readOptions(int argc, char** argv, Options& options)
{
    struct Flag {
        const char* name;
        int* value;
    } const flags[] = {
        {"--rounds", &options.rounds},     {"--messages", &options.messages}, {"--openings", &options.openings},
        {"--cycles", &options.cycles},     {"--loads", &options.loads},       {"--dialogs", &options.dialogs},
    };
    for (int i = 1; i + 1 < argc; i += 2) {
        int value = std::atoi(argv[i + 1]);
        if (value <= 0) continue;
        for (const Flag& flag : flags) {
            if (!std::strcmp(argv[i], flag.name)) *flag.value = value;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    readOptions(argc, argv, options);
    std::string const built = folderOfExecutable();
    std::string const folder = privateFolder();
    Modules const modules = {
        privateCopy(built + "gen_bramvel.dll", folder, "gen_bramvel.dll"),
        privateCopy(built + "idle_plugin.dll", folder, "idle_plugin.dll"),
        privateCopy(built + "null_plugin.dll", folder, "null_plugin.dll"),
    };
    if (modules.plugin.empty() || modules.sameImports.empty() || modules.sameDlls.empty()) {
        std::printf("bench: gen_bramvel.dll, null_plugin.dll and idle_plugin.dll must sit beside bramvel_bench.exe\n");
        return 1;
    }
    std::string const& plugin = modules.plugin;
    // A host that runs has these loaded long before it loads a plug-in.
    std::vector<std::string> dependencies = dependenciesOf({plugin, modules.sameImports, modules.sameDlls});
    std::vector<UniqueLibrary> preloaded;
    for (const std::string& dll : dependencies) preloaded.emplace_back(LoadLibraryA(dll.c_str()));
    hookCost(options, plugin);
    std::fflush(stdout);
    openingCost(options, plugin, 1);
    openingCost(options, plugin, 0);
    std::fflush(stdout);
    loadCost(options, modules, joined(dependencies));
    sizeAndImports(modules);
    std::fflush(stdout);
    removeSettings(settingsPathOf(plugin));
    DeleteFileA(modules.plugin.c_str());
    DeleteFileA(modules.sameImports.c_str());
    DeleteFileA(modules.sameDlls.c_str());
    RemoveDirectoryA(folder.c_str());
    return 0;
}
