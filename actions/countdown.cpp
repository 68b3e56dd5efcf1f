#include "actions/countdown.h"

#include <cstring>

#include "common/plugin_context.h"
#include "res/resource.h"
#include "runtime/dialog_box.h"
#include "runtime/placement.h"
#include "runtime/wide_text.h"

namespace {

// The one countdown dialog that can be open at a time.
CountdownText* activeCountdown = nullptr;
UINT_PTR countdownTimerId = 0;

} // namespace

size_t renderCount(UINT count, char* out)
{
    // Seconds and minutes count in tens and sixes; the hours grow without
    // a limit (no days are formed).
    static UINT const bases[] = {10, 6, 10, 6};
    char reversed[COUNTDOWN_RENDERING_MAX];
    size_t length = 0;
    for (size_t place = 0; count != 0; ++place) {
        if (place == 2 || place == 4) reversed[length++] = ':';
        UINT base = place < 4 ? bases[place] : 10;
        reversed[length++] = static_cast<char>('0' + count % base);
        count /= base;
    }
    for (size_t i = 0; i < length; ++i) out[i] = reversed[length - 1 - i];
    return length;
}

CountdownText::CountdownText(const char* pattern, UINT seconds)
    : pattern(pattern), text(pattern), insertAt(nullptr), tail(nullptr), remaining(seconds)
{
    // No byte of a code page 932 character but a single one is a "%", so a
    // search byte by byte finds the first one.
    const char* percent = std::strchr(pattern, '%');
    if (!percent) return;

    // The buffer first takes a copy of the whole pattern, then the pattern
    // less its "%" with the longest rendering it will hold (the count only
    // goes down): the larger of the two, and the terminator. A count of 0
    // renders empty, shorter than the "%" it replaces.
    char initial[COUNTDOWN_RENDERING_MAX];
    size_t const patternLength = lstrlenA(pattern);
    size_t const renderedLength = patternLength - 1 + renderCount(seconds, initial);
    size_t size = (renderedLength > patternLength ? renderedLength : patternLength) + 1;
    buffer = allocateArray<char>(size);
    // Without a buffer the dialog counts down behind the bare pattern: the
    // user still sees what is coming and can still cancel it.
    if (!buffer) return;

    lstrcpyA(buffer.get(), pattern);
    insertAt = std::strchr(buffer.get(), '%');
    tail = percent + 1;
    text = buffer.get();
    render();
}

void CountdownText::render()
{
    if (!tail) return;
    char* end = insertAt + renderCount(remaining, insertAt);
    lstrcpyA(end, tail);
}

namespace {

void tick(HWND dialog)
{
    CountdownText* countdown = activeCountdown;
    if (countdown->remaining != 0) --countdown->remaining;
    countdown->render();
    // Converted on the stack: the text shows even when the heap refuses.
    WideText text(countdown->text);
    if (text.get()) SetDlgItemTextW(dialog, IDC_COUNTDOWN_TEXT, text.get());
    if (countdown->remaining == 0) {
        KillTimer(dialog, countdownTimerId);
        EndDialog(dialog, COUNTDOWN_RAN_OUT);
    }
}

INT_PTR onInitDialog(HWND dialog, LPARAM lParam)
{
    activeCountdown = reinterpret_cast<CountdownText*>(lParam);
    countdownTimerId = SetTimer(dialog, 0, countdownPeriodMs, nullptr);
    if (countdownTimerId == 0) {
        EndDialog(dialog, COUNTDOWN_FAILED);
        return TRUE;
    }
    // DS_CENTER puts the countdown on the primary monitor; the user looks at
    // the one that holds the host's visible window: its dialog parent when
    // it names one, its main window otherwise.
    HWND const parent = pluginContext.dialogParent();
    centreOnMonitorOf(dialog, parent ? parent : pluginContext.host->hostWindow);
    // The first tick replaces the template's placeholder before the dialog
    // is shown.
    tick(dialog);
    return TRUE;
}

INT_PTR onTimer(HWND dialog)
{
    // The count drops once per message, whatever the clock says: delayed or
    // merged timer messages make the countdown longer, never shorter.
    tick(dialog);
    return TRUE;
}

// Cancelling is the only answer the dialog takes: the button (by a click,
// Space, or Enter while it has the focus), Esc and a close request all
// cancel, and nothing starts the action before the count has run out.
bool cancels(UINT id)
{
    // Esc and close requests arrive as IDCANCEL. Enter arrives as the
    // focused button's id, or as IDOK where the dialog manager sends the
    // default id for a button that is not the default one; the dialog has
    // no other button, so IDOK can only mean the cancel button.
    return id == IDC_COUNTDOWN_CANCEL || id == IDCANCEL || id == IDOK;
}

INT_PTR onCommand(HWND dialog, UINT id)
{
    if (!cancels(id)) return FALSE;
    KillTimer(dialog, countdownTimerId);
    EndDialog(dialog, COUNTDOWN_CANCELLED);
    return TRUE;
}

} // namespace

INT_PTR CALLBACK countdownDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog, lParam);
    case WM_TIMER:
        return onTimer(dialog);
    case WM_COMMAND:
        return onCommand(dialog, LOWORD(wParam));
    }
    return FALSE;
}

int runCountdown(HINSTANCE instance, HWND owner, const char* pattern, UINT seconds)
{
    if (seconds == 0) return COUNTDOWN_RAN_OUT;

    CountdownText countdown(pattern, seconds);
    INT_PTR result = dialogBoxInLanguage(instance, IDD_COUNTDOWN, uiResourceLanguage(), owner,
                                         countdownDialogProc, reinterpret_cast<LPARAM>(&countdown));
    activeCountdown = nullptr;

    if (result == COUNTDOWN_RAN_OUT || result == COUNTDOWN_CANCELLED) return static_cast<int>(result);
    return COUNTDOWN_FAILED;
}
