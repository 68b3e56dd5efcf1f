// A stand-in for a running Winamp, for the installer test: it can own a
// window of Winamp's main-window class and hold a plug-in DLL loaded the way
// the player holds its plug-ins, until the test asks it to stop.
//
//   fake_winamp.exe [--window] [--hold DLL] READY-FILE STOP-FILE
//
// READY-FILE is created once the window exists and the DLL is loaded; the
// program ends when STOP-FILE appears (or after two minutes, so that a test
// that dies cannot leave it behind). Exit code 0 after a stop, 1 for bad
// arguments, 2 when the window or the DLL could not be set up.
#include <windows.h>

#include <cstring>

namespace {

// The class name the installer looks for with FindWindow.
char const WINAMP_WINDOW_CLASS[] = "Winamp v1.x";
UINT const POLL_MILLISECONDS = 50;
DWORD const GIVE_UP_MILLISECONDS = 120000;

bool fileExists(char const* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool createEmptyFile(char const* path)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

HWND createWinampWindow(HINSTANCE instance)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = WINAMP_WINDOW_CLASS;
    if (!RegisterClassA(&wc)) return nullptr;
    return CreateWindowA(WINAMP_WINDOW_CLASS, "Winamp", WS_OVERLAPPEDWINDOW,
                         0, 0, 275, 116, nullptr, nullptr, instance, nullptr);
}

void waitForStopFile(char const* stopFile)
{
    DWORD const start = GetTickCount();
    SetTimer(nullptr, 0, POLL_MILLISECONDS, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER
            && (fileExists(stopFile) || GetTickCount() - start > GIVE_UP_MILLISECONDS)) {
            break;
        }
        DispatchMessageA(&msg);
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool withWindow = false;
    char const* holdPath = nullptr;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            withWindow = true;
        } else if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) {
            holdPath = argv[++i];
        } else {
            return 1;
        }
    }
    if (argc - i != 2) return 1;
    char const* readyFile = argv[i];
    char const* stopFile = argv[i + 1];

    HWND window = nullptr;
    if (withWindow && !(window = createWinampWindow(GetModuleHandleA(nullptr)))) return 2;
    HMODULE plugin = nullptr;
    if (holdPath && !(plugin = LoadLibraryA(holdPath))) return 2;
    if (!createEmptyFile(readyFile)) return 2;

    waitForStopFile(stopFile);

    if (plugin) FreeLibrary(plugin);
    if (window) DestroyWindow(window);
    return 0;
}
