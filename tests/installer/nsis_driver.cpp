// Drives an NSIS installer or uninstaller through its pages and message
// boxes as a user would, for the installer test: it starts the program,
// presses its buttons in the order given and reports what it was asked.
//
//   nsis_driver.exe LOG-FILE COMMAND-LINE ACTION...
//
// Actions, done in order; each waits up to 20 seconds for its moment:
//   next         press the main window's Next / Install / Close button
//                (id 1) once it is enabled and no message box is open
//   cancel       press the main window's Cancel button (id 2) likewise
//   answer:ID    wait for a message box, append its text and its default
//                button to LOG-FILE, press its button ID (IDYES 6, IDNO 7,
//                IDRETRY 4, IDCANCEL 2)
//   close:FILE   create FILE, the stop file of a stand-in Winamp, and wait
//                until no window of Winamp's class is left
// Then it waits for the program to end and exits with the program's exit
// code: 100 + n when action n could not be done, 98 when the program did
// not end, 99 for bad arguments or a program that did not start.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char const WINAMP_WINDOW_CLASS[] = "Winamp v1.x";
char const DIALOG_CLASS[] = "#32770";
// The static control that holds a message box's text.
int const MESSAGE_BOX_TEXT_ID = 0xFFFF;
int const NEXT_BUTTON_ID = 1;
int const CANCEL_BUTTON_ID = 2;
DWORD const ACTION_TIMEOUT_MILLISECONDS = 60000;
DWORD const EXIT_TIMEOUT_MILLISECONDS = 120000;
DWORD const POLL_MILLISECONDS = 50;

struct ProgramWindows {
    DWORD processId;
    HWND main;        // the installer's own dialog
    HWND messageBox;  // a message box it shows, if any
};

bool isDialog(HWND window)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, DIALOG_CLASS) == 0;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM context)
{
    ProgramWindows& found = *reinterpret_cast<ProgramWindows*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != found.processId || !IsWindowVisible(window) || !isDialog(window)) return TRUE;
    if (GetDlgItem(window, MESSAGE_BOX_TEXT_ID)) {
        found.messageBox = window;
    } else {
        found.main = window;
    }
    return TRUE;
}

ProgramWindows findWindows(DWORD processId)
{
    ProgramWindows found = {processId, nullptr, nullptr};
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Presses a button the way a click does, without waiting for the handler:
// the handler may open a modal message box that only a later action closes.
// The WM_NULL sent after it returns once the program has handled the click
// or sits in the box's loop.
void press(HWND dialog, int buttonId)
{
    HWND button = GetDlgItem(dialog, buttonId);
    SendNotifyMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button));
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, ACTION_TIMEOUT_MILLISECONDS, &ignored);
}

// Waits until the main window shows an enabled button and no message box.
bool pressMainButton(DWORD processId, int buttonId)
{
    DWORD const start = GetTickCount();
    while (GetTickCount() - start < ACTION_TIMEOUT_MILLISECONDS) {
        ProgramWindows windows = findWindows(processId);
        HWND button = windows.main ? GetDlgItem(windows.main, buttonId) : nullptr;
        if (!windows.messageBox && button && IsWindowVisible(button) && IsWindowEnabled(button)) {
            press(windows.main, buttonId);
            return true;
        }
        Sleep(POLL_MILLISECONDS);
    }
    return false;
}

// The button that Enter presses: message boxes mark it by its style.
int defaultButtonOf(HWND messageBox)
{
    for (int id = IDOK; id <= IDCONTINUE; ++id) {
        HWND button = GetDlgItem(messageBox, id);
        if (button && (GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return id;
    }
    return 0;
}

bool answerMessageBox(DWORD processId, int buttonId, char const* logPath)
{
    DWORD const start = GetTickCount();
    while (GetTickCount() - start < ACTION_TIMEOUT_MILLISECONDS) {
        HWND box = findWindows(processId).messageBox;
        if (box && GetDlgItem(box, buttonId)) {
            char text[2048] = {};
            GetDlgItemTextA(box, MESSAGE_BOX_TEXT_ID, text, sizeof text);
            if (FILE* log = std::fopen(logPath, "ab")) {
                std::fprintf(log, "box: %s\r\ndefault: %d\r\n", text, defaultButtonOf(box));
                std::fclose(log);
            }
            press(box, buttonId);
            while (IsWindow(box) && GetTickCount() - start < ACTION_TIMEOUT_MILLISECONDS) {
                Sleep(POLL_MILLISECONDS);
            }
            return !IsWindow(box);
        }
        Sleep(POLL_MILLISECONDS);
    }
    return false;
}

bool closeWinamp(char const* stopFile)
{
    HANDLE file = CreateFileA(stopFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DWORD const start = GetTickCount();
    while (FindWindowA(WINAMP_WINDOW_CLASS, nullptr)) {
        if (GetTickCount() - start > ACTION_TIMEOUT_MILLISECONDS) return false;
        Sleep(POLL_MILLISECONDS);
    }
    return true;
}

// The text after the prefix when the action starts with it, else null.
char const* argumentOf(char const* action, char const* prefix)
{
    size_t const length = std::strlen(prefix);
    return std::strncmp(action, prefix, length) == 0 ? action + length : nullptr;
}

bool perform(char const* action, DWORD processId, char const* logPath)
{
    if (std::strcmp(action, "next") == 0) return pressMainButton(processId, NEXT_BUTTON_ID);
    if (std::strcmp(action, "cancel") == 0) return pressMainButton(processId, CANCEL_BUTTON_ID);
    if (char const* id = argumentOf(action, "answer:")) {
        return answerMessageBox(processId, std::atoi(id), logPath);
    }
    if (char const* stopFile = argumentOf(action, "close:")) return closeWinamp(stopFile);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 99;
    char const* logPath = argv[1];

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, argv[2], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 99;
    }
    CloseHandle(process.hThread);

    int result = 0;
    for (int i = 3; i < argc; ++i) {
        if (!perform(argv[i], process.dwProcessId, logPath)) {
            result = 100 + (i - 2);
            break;
        }
    }
    if (result != 0) {
        // The program waits for a press that will not come.
        TerminateProcess(process.hProcess, 1);
    } else if (WaitForSingleObject(process.hProcess, EXIT_TIMEOUT_MILLISECONDS) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        result = 98;
    } else {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result = static_cast<int>(code);
    }
    CloseHandle(process.hProcess);
    return result;
}
