#include "ui/save_failure.h"

#include "actions/failure_message.h"
#include "common/plugin_context.h"
#include "runtime/wide_text.h"

void showSaveFailure(HWND owner, const wchar_t* path, DWORD error)
{
    // A line of text and a path of MAX_PATH characters.
    wchar_t what[512] = {};
    WideText const text(uiText("設定を保存できませんでした。変更は Winamp を終了するまで有効です。",
                               "The settings could not be saved. The changes stay in force until Winamp exits."));
    if (text.get()) {
        lstrcpynW(what, text.get(), 256);
        if (path) lstrcatW(what, L"\r\n\r\n");
    }
    if (path) lstrcpynW(what + lstrlenW(what), path, 512 - lstrlenW(what));
    showReasonBox(owner, what[0] ? what : nullptr, error, saveFailureMessageType);
}
