// Templates IDD_COUNTDOWN and IDD_NOTICE in Japanese and in English, read
// back from the resources and from the dialogs the dialog manager creates
// from them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "actions/countdown.h"
#include "actions/notice.h"
#include "plugin/module.h"
#include "res/resource.h"
#include "support/dialog_driver.h"
#include "support/dialog_fit.h"
#include "support/dialog_template.h"

namespace {

LANGID const japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
LANGID const english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

DWORD const countdownStyle = WS_POPUP | WS_VISIBLE | DS_ABSALIGN | DS_SYSMODAL | DS_3DLOOK | DS_FIXEDSYS |
                             DS_SETFONT | DS_MODALFRAME | DS_SETFOREGROUND | DS_CENTER;
DWORD const noticeStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;

// Predefined control classes, as template ordinals and as window classes.
const wchar_t buttonOrdinal[] = L"#128";
const wchar_t staticOrdinal[] = L"#130";

struct ExpectedControl {
    DWORD id;
    const wchar_t* classOrdinal;
    const char* className;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const wchar_t* text;
    const wchar_t* englishText;
};

DWORD const child = WS_CHILD | WS_VISIBLE;

ExpectedControl const countdownControls[] = {
    {IDC_COUNTDOWN_CANCEL, buttonOrdinal, "Button", child | BS_PUSHBUTTON | WS_TABSTOP,
     WS_EX_STATICEDGE | WS_EX_TRANSPARENT, 7, 61, 185, 21, L"中止", L"Cancel"},
    {0xFFFFFFFF, staticOrdinal, "Static", child | SS_CENTER | SS_CENTERIMAGE | WS_GROUP, WS_EX_TRANSPARENT, 7, 6,
     185, 18, L"Winampの再生が完了しました.", L"Winamp has finished playing."},
    {IDC_COUNTDOWN_TEXT, staticOrdinal, "Static", child | SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN | WS_GROUP,
     WS_EX_TRANSPARENT, 7, 31, 185, 26, L"(CountDownText)", L"(CountDownText)"},
};

ExpectedControl const noticeControls[] = {
    {IDCANCEL, buttonOrdinal, "Button", child | BS_PUSHBUTTON | WS_TABSTOP, 0, 130, 60, 50, 14, L"キャンセル",
     L"Cancel"},
    {IDC_NOTICE_TEXT, staticOrdinal, "Static", child | SS_LEFT | WS_GROUP, WS_EX_STATICEDGE, 7, 7, 181, 30,
     L"再生完了後、自動的に全てのウィンドウが閉じられます.\n"
     L"まだ保存していないプログラムがありましたら保存しておいてください.",
     L"When playback finishes, all windows will be closed.\nSave any unsaved work before then."},
    {IDC_NOTICE_DONT_SHOW, buttonOrdinal, "Button",
     child | BS_AUTOCHECKBOX | BS_MULTILINE | BS_VCENTER | WS_GROUP | WS_TABSTOP,
     WS_EX_TRANSPARENT | WS_EX_ACCEPTFILES, 49, 37, 139, 23, L"今後、このメッセージを表示しない",
     L"Don't show this message again"},
    {IDOK, buttonOrdinal, "Button", child | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 65, 60, 50, 14, L"OK", L"OK"},
};

// The languages of the templates; each text of the tables above in its own.
struct Language {
    const char* name;
    LANGID id;
    UiLanguage ui;
};
Language const languages[] = {
    {"Japanese", japanese, UiLanguage::japanese},
    {"English", english, UiLanguage::english},
};

const wchar_t* textIn(const ExpectedControl& control, LANGID language)
{
    return language == english ? control.englishText : control.text;
}

// Every test here starts and ends with the Japanese user interface.
class DialogTemplates : public testing::Test {
protected:
    void SetUp() override { useUiLanguage(UiLanguage::japanese); }
    void TearDown() override { useUiLanguage(UiLanguage::japanese); }
};

template <size_t N>
void expectControls(const DialogTemplate& dialog, const ExpectedControl (&expected)[N], LANGID language)
{
    ASSERT_EQ(dialog.items.size(), N);
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(i);
        const TemplateItem& item = dialog.items[i];
        const ExpectedControl& want = expected[i];
        EXPECT_EQ(item.id, static_cast<int>(want.id));
        EXPECT_EQ(item.className, want.classOrdinal);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.exStyle, want.exStyle);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.text, textIn(want, language));
    }
}

TEST_F(DialogTemplates, CountdownTemplatesAreExtendedTemplatesWithoutTitleBarInBothLanguages)
{
    EXPECT_EQ(dialogTemplateLanguages(GetModuleHandleA(nullptr), IDD_COUNTDOWN),
              (std::vector<LANGID>{english, japanese}));
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        DialogTemplate dialog = readDialogTemplate(GetModuleHandleA(nullptr), IDD_COUNTDOWN, language.id);
        ASSERT_TRUE(dialog.found);
        ASSERT_TRUE(dialog.extended);
        ASSERT_TRUE(dialog.complete);
        EXPECT_EQ(countdownStyle, 0x90000ACFu);
        EXPECT_EQ(dialog.style, countdownStyle);
        EXPECT_EQ(dialog.exStyle, 0x00020008u);
        EXPECT_EQ(dialog.style & (WS_CAPTION | WS_SYSMENU), 0u);
        EXPECT_EQ(dialog.x, 0);
        EXPECT_EQ(dialog.y, 0);
        EXPECT_EQ(dialog.cx, 199);
        EXPECT_EQ(dialog.cy, 90);
        EXPECT_EQ(dialog.menu, L"");
        EXPECT_EQ(dialog.className, L"");
        EXPECT_EQ(dialog.caption, L"");
        EXPECT_EQ(dialog.pointSize, 8);
        EXPECT_EQ(dialog.weight, 400);
        EXPECT_EQ(dialog.italic, 0);
        EXPECT_EQ(dialog.charset, DEFAULT_CHARSET);
        EXPECT_EQ(dialog.typeface, L"MS Shell Dlg");
        expectControls(dialog, countdownControls, language.id);
    }
}

TEST_F(DialogTemplates, NoticeTemplatesAreExtendedTemplatesWithoutCloseBoxInBothLanguages)
{
    EXPECT_EQ(dialogTemplateLanguages(GetModuleHandleA(nullptr), IDD_NOTICE),
              (std::vector<LANGID>{english, japanese}));
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        DialogTemplate dialog = readDialogTemplate(GetModuleHandleA(nullptr), IDD_NOTICE, language.id);
        ASSERT_TRUE(dialog.found);
        ASSERT_TRUE(dialog.extended);
        ASSERT_TRUE(dialog.complete);
        EXPECT_EQ(noticeStyle, 0x90C000C8u);
        EXPECT_EQ(dialog.style, noticeStyle);
        EXPECT_EQ(dialog.exStyle, 0u);
        EXPECT_EQ(dialog.style & (WS_SYSMENU | DS_CENTER | DS_ABSALIGN), 0u);
        EXPECT_EQ(dialog.x, 0);
        EXPECT_EQ(dialog.y, 0);
        EXPECT_EQ(dialog.cx, 195);
        EXPECT_EQ(dialog.cy, 81);
        EXPECT_EQ(dialog.menu, L"");
        EXPECT_EQ(dialog.className, L"");
        EXPECT_EQ(dialog.caption, L"Notice");
        // The Japanese notice is set a point larger, in the Japanese character set.
        EXPECT_EQ(dialog.pointSize, language.id == japanese ? 9 : 8);
        EXPECT_EQ(dialog.weight, 400);
        EXPECT_EQ(dialog.italic, 0);
        EXPECT_EQ(dialog.charset, language.id == japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET);
        EXPECT_EQ(dialog.typeface, L"MS Shell Dlg");
        expectControls(dialog, noticeControls, language.id);
    }
}

// What a created dialog shows of its template, read from its windows.
struct LiveControl {
    int id;
    std::string className;
    DWORD style;
    DWORD exStyle;
    std::wstring text;
};

struct LiveDialog {
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring caption;
    std::vector<LiveControl> controls;
};

std::wstring windowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

LiveDialog readLiveDialog(HWND dialog)
{
    LiveDialog live;
    live.style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    live.exStyle = static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE));
    live.caption = windowText(dialog);
    // Children come in template order, which is also the tab order.
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(control, className, sizeof className);
        live.controls.push_back({GetDlgCtrlID(control), className,
                                 static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE)), windowText(control)});
    }
    return live;
}

template <size_t N>
void expectLiveControls(const LiveDialog& live, const ExpectedControl (&expected)[N], LANGID language,
                        int replacedTextId, const std::wstring& replacedText)
{
    ASSERT_EQ(live.controls.size(), N);
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(i);
        const LiveControl& control = live.controls[i];
        const ExpectedControl& want = expected[i];
        EXPECT_EQ(control.id, static_cast<int>(want.id));
        EXPECT_STRCASEEQ(control.className.c_str(), want.className);
        // The dialog manager may move the default-button look to the
        // focused button; every other style bit is the template's.
        DWORD const buttonLook = want.className[0] == 'B' ? BS_DEFPUSHBUTTON : 0;
        EXPECT_EQ(control.style & ~buttonLook, want.style & ~buttonLook);
        // The dialog manager adds WS_EX_NOPARENTNOTIFY to every control, and
        // a static control draws SS_SUNKEN as WS_EX_STATICEDGE.
        DWORD const sunkenEdge = want.className[0] == 'S' && (want.style & SS_SUNKEN) ? WS_EX_STATICEDGE : 0;
        EXPECT_EQ(control.exStyle & ~(WS_EX_NOPARENTNOTIFY | sunkenEdge), want.exStyle);
        EXPECT_EQ(control.text, control.id == replacedTextId ? replacedText : std::wstring(textIn(want, language)));
    }
}

TEST_F(DialogTemplates, CreatedCountdownHasTheTemplatesStylesAndControlsOfItsLanguage)
{
    struct Case {
        const Language& language;
        const char* pattern;
        const wchar_t* shown;
    };
    const Case cases[] = {{languages[0], "あと %", L"あと 1:29"}, {languages[1], "% left", L"1:29 left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.name);
        useUiLanguage(c.language.ui);
        LiveDialog live;
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            live = readLiveDialog(dialog);
            pressButton(dialog, IDC_COUNTDOWN_CANCEL);
        });
        EXPECT_EQ(runCountdown(GetModuleHandleA(nullptr), nullptr, c.pattern, 90), COUNTDOWN_CANCELLED);
        EXPECT_EQ(live.style & countdownStyle, countdownStyle);
        EXPECT_EQ(live.style & (WS_CAPTION | WS_SYSMENU), 0u);
        EXPECT_EQ(live.exStyle & (WS_EX_TOPMOST | WS_EX_STATICEDGE),
                  static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_STATICEDGE));
        EXPECT_EQ(live.caption, L"");
        // The placeholder is replaced before the dialog shows.
        expectLiveControls(live, countdownControls, c.language.id, IDC_COUNTDOWN_TEXT, c.shown);
    }
}

TEST_F(DialogTemplates, CreatedNoticeHasTheTemplatesStylesAndControlsOfItsLanguage)
{
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        useUiLanguage(language.ui);
        LiveDialog live;
        int flag = 1;
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            live = readLiveDialog(dialog);
            pressButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(confirmNotice(GetModuleHandleA(nullptr), nullptr, &flag, nullptr), 0);
        EXPECT_EQ(live.style & noticeStyle, noticeStyle);
        EXPECT_EQ(live.style & WS_SYSMENU, 0u);
        EXPECT_EQ(live.caption, L"Notice");
        expectLiveControls(live, noticeControls, language.id, 0, L"");
    }
}

// The thread's UI language belongs to the host; whatever it is, the dialogs
// speak the plug-in's language.
TEST_F(DialogTemplates, DialogsTakeThePlugInsLanguageWhateverTheThreadsIs)
{
    // Newer than the Windows the plug-in is built for: looked up by name.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto GetThreadUILanguage = reinterpret_cast<LANGID(WINAPI*)()>(GetProcAddress(kernel, "GetThreadUILanguage"));
    auto SetThreadUILanguage =
        reinterpret_cast<LANGID(WINAPI*)(LANGID)>(GetProcAddress(kernel, "SetThreadUILanguage"));
    ASSERT_TRUE(GetThreadUILanguage && SetThreadUILanguage);
    LANGID const threadLanguage = GetThreadUILanguage();
    struct Case {
        const Language& plugIn;
        LANGID thread;
    };
    const Case cases[] = {{languages[0], english}, {languages[1], japanese}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugIn.name);
        useUiLanguage(c.plugIn.ui);
        SetThreadUILanguage(c.thread);
        std::wstring cancel, noticeCancel;
        int flag = 1;
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            cancel = dialogItemTextW(dialog, IDC_COUNTDOWN_CANCEL);
            pressButton(dialog, IDC_COUNTDOWN_CANCEL);
        });
        driver.then([&](HWND dialog) {
            noticeCancel = dialogItemTextW(dialog, IDCANCEL);
            pressButton(dialog, IDCANCEL);
        });
        runCountdown(GetModuleHandleA(nullptr), nullptr, "%", 30);
        confirmNotice(GetModuleHandleA(nullptr), nullptr, &flag, nullptr);
        SetThreadUILanguage(threadLanguage);
        EXPECT_EQ(cancel, textIn(countdownControls[0], c.plugIn.id));
        EXPECT_EQ(noticeCancel, textIn(noticeControls[0], c.plugIn.id));
    }
}

// The English texts are set in the dialog font of the locale (Tahoma's
// stand-in here, or a Japanese face under code page 932) and must not be cut.
TEST_F(DialogTemplates, EnglishTextsFitTheirControls)
{
    useUiLanguage(UiLanguage::english);
    std::vector<std::string> countdownMisfits, noticeMisfits;
    int flag = 1;
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        countdownMisfits = textsThatDoNotFit(dialog);
        pressButton(dialog, IDC_COUNTDOWN_CANCEL);
    });
    driver.then([&](HWND dialog) {
        noticeMisfits = textsThatDoNotFit(dialog);
        pressButton(dialog, IDCANCEL);
    });
    // The longest English pattern with the longest count.
    runCountdown(GetModuleHandleA(nullptr), nullptr, "Putting Windows to sleep ... %", 4294967295u);
    confirmNotice(GetModuleHandleA(nullptr), nullptr, &flag, nullptr);
    EXPECT_EQ(countdownMisfits, std::vector<std::string>{});
    EXPECT_EQ(noticeMisfits, std::vector<std::string>{});
}

} // namespace
