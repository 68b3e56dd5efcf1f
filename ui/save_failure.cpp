#include "ui/save_failure.h"

#include "actions/failure_message.h"
#include "actions/system_calls.h"
#include "common/plugin_context.h"
#include "runtime/wide_text.h"

namespace {

// Two lines of text, a path of MAX_PATH characters, the system's few lines.
int const messageCapacity = 1024;

void append(wchar_t* message, const wchar_t* text)
{
    int const used = lstrlenW(message);
    lstrcpynW(message + used, text, messageCapacity - used);
}

} // namespace

void showSaveFailure(HWND owner, const wchar_t* path, DWORD error)
{
    wchar_t message[messageCapacity] = {};
    // Without the heap the box still shows the file and the reason.
    if (UniqueArray<wchar_t> what = widen(uiText("設定を保存できませんでした。変更は Winamp を終了するまで有効です。",
                                                 "The settings could not be saved. The changes stay in force "
                                                 "until Winamp exits."))) {
        append(message, what.get());
        append(message, L"\r\n\r\n");
    }
    if (path) {
        append(message, path);
        append(message, L"\r\n\r\n");
    }
    int const used = lstrlenW(message);
    writeFailureReason(error, message + used, messageCapacity - used);

    const char* name = pluginContext.host->description;
    UniqueArray<wchar_t> caption = widen(name ? name : "");
    systemCalls.messageBoxW(owner, message, caption.get(), saveFailureMessageType);
}
