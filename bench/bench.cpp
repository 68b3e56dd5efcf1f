// What gen_bramvel.dll costs the host it runs in, each figure a ratio of two
// things measured side by side in one run:
//   1. a message through the host's main window with the plug-in's subclass,
//      against a subclass that only forwards, and against no subclass;
//   2. a rebuild of the menu group (config, then the main menu's opening),
//      and what many of them leave behind;
//   3. loading the module and its init, against a module that does nothing;
//   4. the module's size and imports.
// The benchmark never reports the end of playback, so no action can run.
//
// usage: bramvel_bench.exe [--messages N] [--rounds N] [--cycles N] [--loads N] [--dialogs N]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/host_interface.h"

namespace {

UINT const cheapMessage = WM_USER + 100;

struct Options {
    int messages = 1000000;
    int rounds = 7;
    int cycles = 10000;
    int loads = 200;
    int dialogs = 10;
};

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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// The cheapest subclass there is: every message goes on to the previous
// procedure.
WNDPROC forwardedPrevious = nullptr;

LRESULT CALLBACK forwarderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(forwardedPrevious, window, message, wParam, lParam);
}

HWND makeHostWindow()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = hostProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "BramvelBenchHost";
        RegisterClassA(&windowClass);
        registered = true;
    }
    return CreateWindowExA(0, "BramvelBenchHost", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// A main menu as the host has one: first item 40041, Exit 40001.
HMENU makeMainMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, ID_HOST_MAIN_MENU_FIRST, "&Play");
    AppendMenuA(menu, MF_STRING, 40002, "&Stop");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, ID_HOST_EXIT, "E&xit");
    return menu;
}

double nanosecondsPerMessage(HWND window, int count)
{
    double start = now();
    for (int i = 0; i < count; ++i) SendMessageA(window, cheapMessage, 0, 0);
    return (now() - start) * 1e9 / count;
}

std::string folderOfExecutable()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* slash = std::strrchr(path, '\\');
    if (slash) slash[1] = '\0';
    return path;
}

// A private copy of a module in a fresh folder, so that its settings file
// (beside it) starts absent and nothing the user has is touched.
std::string privateCopy(const std::string& module, const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "bramvel-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string copy = folder + "\\" + name;
    if (!CopyFileA(module.c_str(), copy.c_str(), FALSE)) return std::string();
    return copy;
}

struct LoadedPlugin {
    HMODULE module = nullptr;
    PluginDescriptor* descriptor = nullptr;
};

LoadedPlugin loadAndInit(const std::string& path, HWND window)
{
    LoadedPlugin plugin;
    plugin.module = LoadLibraryA(path.c_str());
    if (!plugin.module) return plugin;
    auto getPlugin = reinterpret_cast<GetPluginFunction>(GetProcAddress(plugin.module, HOST_PLUGIN_EXPORT_NAME));
    plugin.descriptor = getPlugin ? getPlugin() : nullptr;
    if (!plugin.descriptor || plugin.descriptor->version != 0x10) return plugin;
    plugin.descriptor->hostWindow = window;
    plugin.descriptor->moduleInstance = plugin.module;
    if (plugin.descriptor->init() != 0) plugin.descriptor = nullptr;
    return plugin;
}

void quitAndUnload(LoadedPlugin& plugin)
{
    if (plugin.descriptor) plugin.descriptor->quit();
    if (plugin.module) FreeLibrary(plugin.module);
    plugin = LoadedPlugin();
}

// Ends every dialog of this thread as soon as it is activated, with Cancel.
LRESULT CALLBACK cancelDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) PostMessageA(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDCANCEL, 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}



// Menus alive in the process, counted by handle: Wine answers 0 for
// GetGuiResources.
int liveMenus()
{
    int count = 0;
    for (UINT_PTR index = 0x20; index < 0xFFFF; ++index) {
        if (IsMenu(reinterpret_cast<HMENU>(index))) ++count;
    }
    return count;
}

SIZE_T busyHeapBytes()
{
    SIZE_T bytes = 0;
    HANDLE heap = GetProcessHeap();
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heap);
    return bytes;
}

struct Leftovers {
    DWORD userObjects;
    DWORD gdiObjects;
    int menus;
    SIZE_T heapBytes;
    SIZE_T privateBytes;
};

Leftovers takeStock()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), liveMenus(), busyHeapBytes(),
            counters.PagefileUsage};
}

void hookCost(const Options& options, const std::string& plugin)
{
    HWND bare = makeHostWindow();
    HWND forwarded = makeHostWindow();
    forwardedPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(forwarded, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(forwarderProc)));
    HWND hooked = makeHostWindow();
    HMENU menu = makeMainMenu();
    LoadedPlugin loaded = loadAndInit(plugin, hooked);
    if (!loaded.descriptor) {
        std::printf("hook: the plug-in did not start\n");
        return;
    }
    SendMessageA(hooked, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);

    HWND windows[] = {bare, forwarded, hooked};
    std::vector<double> times[3];
    for (int round = 0; round < options.rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            int which = (round + k) % 3;
            times[which].push_back(nanosecondsPerMessage(windows[which], options.messages));
        }
    }
    double bareNs = median(times[0]), forwardedNs = median(times[1]), hookedNs = median(times[2]);
    std::printf("hook: %d rounds of %d messages each, medians: bare window %.1f ns, forwarder %.1f ns, "
                "bramvel %.1f ns per message\n",
                options.rounds, options.messages, bareNs, forwardedNs, hookedNs);
    std::printf("hook: bramvel / forwarder = %.3f   forwarder / bare = %.3f   bramvel / bare = %.3f\n",
                hookedNs / forwardedNs, forwardedNs / bareNs, hookedNs / bareNs);

    // The configuration dialog itself, shown and cancelled at once.
    HHOOK cancel = SetWindowsHookExA(WH_CBT, cancelDialogs, nullptr, GetCurrentThreadId());
    double dialogStart = now();
    for (int i = 0; i < options.dialogs; ++i) loaded.descriptor->config();
    double dialogSeconds = now() - dialogStart;
    UnhookWindowsHookEx(cancel);
    SendMessageA(hooked, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);

    // Menu rebuilds: config marks the group for a rebuild, and the next
    // opening of the main menu rebuilds it. Pointed at a module without the
    // dialog's template, config fails to open the dialog at once, without
    // creating a window, and still marks the group.
    HINSTANCE instance = loaded.descriptor->moduleInstance;
    loaded.descriptor->moduleInstance = GetModuleHandleA(nullptr);
    loaded.descriptor->config();
    SendMessageA(hooked, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    Leftovers before = takeStock();
    double configSeconds = 0, rebuildSeconds = 0;
    for (int cycle = 0; cycle < options.cycles; ++cycle) {
        double start = now();
        loaded.descriptor->config();
        double configured = now();
        SendMessageA(hooked, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        rebuildSeconds += now() - configured;
        configSeconds += configured - start;
    }
    Leftovers after = takeStock();
    loaded.descriptor->moduleInstance = instance;

    double start = now();
    for (int i = 0; i < options.cycles; ++i) SendMessageA(hooked, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    double openingSeconds = now() - start;

    std::printf("config: the dialog shown and cancelled: %.1f ms each (%d times)\n",
                dialogSeconds * 1e3 / options.dialogs, options.dialogs);
    std::printf("rebuild: %d cycles: config %.1f us, rebuild at the next opening %.1f us, "
                "an opening without rebuild %.2f us per cycle\n",
                options.cycles, configSeconds * 1e6 / options.cycles, rebuildSeconds * 1e6 / options.cycles,
                openingSeconds * 1e6 / options.cycles);
    std::printf("rebuild: rebuild / opening without rebuild = %.1f\n", rebuildSeconds / openingSeconds);
    std::printf("rebuild: left behind after %d cycles: USER objects %+ld, GDI objects %+ld, menus %+d, "
                "heap %+ld bytes, private bytes %+ld\n",
                options.cycles, static_cast<long>(after.userObjects) - static_cast<long>(before.userObjects),
                static_cast<long>(after.gdiObjects) - static_cast<long>(before.gdiObjects),
                after.menus - before.menus,
                static_cast<long>(after.heapBytes) - static_cast<long>(before.heapBytes),
                static_cast<long>(after.privateBytes) - static_cast<long>(before.privateBytes));

    quitAndUnload(loaded);
    DestroyWindow(bare);
    DestroyWindow(forwarded);
    DestroyWindow(hooked);
    DestroyMenu(menu);
}

void loadCost(const Options& options, const std::string& plugin, const std::string& nullPlugin)
{
    std::vector<double> times[2];
    const std::string* paths[] = {&plugin, &nullPlugin};
    for (int round = 0; round < options.loads; ++round) {
        for (int k = 0; k < 2; ++k) {
            int which = (round + k) % 2;
            HWND window = makeHostWindow();
            double start = now();
            LoadedPlugin loaded = loadAndInit(*paths[which], window);
            times[which].push_back(now() - start);
            if (!loaded.descriptor) {
                std::printf("load: %s did not start\n", paths[which]->c_str());
                return;
            }
            quitAndUnload(loaded);
            DestroyWindow(window);
        }
    }
    double real = median(times[0]), null = median(times[1]);
    std::printf("load: %d loads each, medians: bramvel load and init %.1f us, a plug-in doing nothing %.1f us\n",
                options.loads, real * 1e6, null * 1e6);
    std::printf("load: bramvel / nothing = %.3f\n", real / null);
}

void sizeAndImports(const std::string& plugin, const std::string& nullPlugin)
{
    const std::string* paths[] = {&plugin, &nullPlugin};
    const char* names[] = {"gen_bramvel.dll", "null_plugin.dll"};
    DWORD sizes[2] = {};
    for (int k = 0; k < 2; ++k) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (GetFileAttributesExA(paths[k]->c_str(), GetFileExInfoStandard, &data)) sizes[k] = data.nFileSizeLow;
    }
    std::printf("size: gen_bramvel.dll %lu bytes, null_plugin.dll %lu bytes, ratio %.2f\n",
                static_cast<unsigned long>(sizes[0]), static_cast<unsigned long>(sizes[1]),
                sizes[1] ? static_cast<double>(sizes[0]) / sizes[1] : 0.0);

    for (int k = 0; k < 2; ++k) {
        HMODULE image = LoadLibraryExA(paths[k]->c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        if (!image) continue;
        auto* base = reinterpret_cast<const BYTE*>(image);
        auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        std::string list;
        int functions = 0;
        for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             directory.VirtualAddress && entry->Name; ++entry) {
            if (!list.empty()) list += ", ";
            list += reinterpret_cast<const char*>(base + entry->Name);
            DWORD thunks = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
            for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + thunks); thunk->u1.AddressOfData;
                 ++thunk) {
                ++functions;
            }
        }
        std::printf("imports: %s: %s (%d functions)\n", names[k], list.c_str(), functions);
        FreeLibrary(image);
    }
}

void readOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        int value = std::atoi(argv[i + 1]);
        if (value <= 0) continue;
        if (!std::strcmp(argv[i], "--messages")) options.messages = value;
        else if (!std::strcmp(argv[i], "--rounds")) options.rounds = value;
        else if (!std::strcmp(argv[i], "--cycles")) options.cycles = value;
        else if (!std::strcmp(argv[i], "--loads")) options.loads = value;
        else if (!std::strcmp(argv[i], "--dialogs")) options.dialogs = value;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    readOptions(argc, argv, options);
    std::string folder = folderOfExecutable();
    std::string plugin = privateCopy(folder + "gen_bramvel.dll", "gen_bramvel.dll");
    std::string nullPlugin = privateCopy(folder + "null_plugin.dll", "null_plugin.dll");
    if (plugin.empty() || nullPlugin.empty()) {
        std::printf("bench: gen_bramvel.dll and null_plugin.dll must sit beside bramvel_bench.exe\n");
        return 1;
    }
    hookCost(options, plugin);
    loadCost(options, plugin, nullPlugin);
    sizeAndImports(plugin, nullPlugin);
    std::fflush(stdout);
    return 0;
}
