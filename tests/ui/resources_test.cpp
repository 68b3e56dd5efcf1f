// Templates 101 and 102 in Japanese and in English and the version resource
// with a string table for each, read back from the resources and from the
// dialogs that Win32 builds out of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "support/code_page_932.h"
#include "support/dialog_driver.h"
#include "support/dialog_fit.h"
#include "support/dialog_template.h"
#include "ui/about_dialog.h"
#include "ui_fixture.h"
#include "plugin/module.h"
#include "ui/config_dialog.h"

namespace {

WORD const japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
WORD const english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
DWORD const dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
DWORD const checkBox = BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP;
DWORD const secondsBox = ES_CENTER | ES_NUMBER | WS_BORDER | WS_TABSTOP;
DWORD const aboutLine = SS_CENTER | SS_CENTERIMAGE | WS_GROUP;
DWORD const transparent = WS_EX_TRANSPARENT;

struct Item {
    int id;
    const wchar_t* windowClass;
    DWORD style;          // besides WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    const wchar_t* text;
    const wchar_t* englishText;
    short x, y, cx, cy;
};

struct Layout {
    int id;
    const wchar_t* title;
    const wchar_t* englishTitle;
    short cx, cy;
    std::vector<Item> items;
};

// The English templates hold the same controls in the same places as the
// Japanese ones, with English texts.
const Layout configLayout = {
    IDD_CONFIG, L"Config", L"Settings", 382, 169, {
        {IDOK, L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, transparent, L"OK", L"OK", 198, 144, 62, 17},
        {IDCANCEL, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, transparent, L"キャンセル", L"Cancel", 276, 144, 62, 17},
        {-1, L"BUTTON", BS_GROUPBOX, transparent, L"メニュー項目", L"Menu items", 6, 6, 150, 156},
        {-1, L"STATIC", SS_LEFT | WS_GROUP, transparent,
         L"使用する項目をチェックし、カウントダウンする時間(s) を指定してください.",
         L"Check the items the menu shows, and set each one's countdown in seconds.", 18, 24, 126, 24},
        {1016, L"BUTTON", checkBox, transparent, L"1", L"1", 18, 49, 102, 11},
        {1017, L"BUTTON", checkBox, transparent, L"2", L"2", 18, 66, 102, 12},
        {1018, L"BUTTON", checkBox, transparent, L"3", L"3", 18, 84, 102, 12},
        {1019, L"BUTTON", checkBox, transparent, L"4", L"4", 18, 102, 102, 12},
        {1020, L"BUTTON", checkBox, transparent, L"5", L"5", 18, 121, 102, 11},
        {1021, L"BUTTON", checkBox, transparent, L"6", L"6", 18, 138, 102, 12},
        {1031, L"EDIT", secondsBox, transparent, L"", L"", 120, 49, 24, 12},
        {1032, L"EDIT", secondsBox, transparent, L"", L"", 120, 66, 24, 12},
        {1033, L"EDIT", secondsBox, transparent, L"", L"", 120, 84, 24, 12},
        {1034, L"EDIT", secondsBox, transparent, L"", L"", 120, 102, 24, 12},
        {1035, L"EDIT", secondsBox, transparent, L"", L"", 120, 121, 24, 12},
        {1036, L"EDIT", secondsBox, transparent, L"", L"", 120, 138, 24, 12},
        {-1, L"BUTTON", BS_GROUPBOX, transparent, L"オプション", L"Options", 162, 6, 210, 96},
        {1012, L"BUTTON", checkBox, transparent, L"メニュー項目を一つのサブメニューにまとめる (&S)",
         L"Put the items in one &submenu", 174, 24, 192, 8},
        {1013, L"BUTTON", checkBox, transparent, L"Winamp終了時に選択されていたメニュー項目を記憶 (&M)",
         L"Re&member the choice when Winamp exits", 174, 42, 192, 8},
        {1014, L"BUTTON", checkBox, transparent, L"処理が実行されたら選択を解除 (&O)",
         L"Clear the choice &once it has run", 174, 60, 192, 8},
        {1015, L"BUTTON", checkBox, transparent, L"データ保存の注意を促すメッセージを表示 (&N)",
         L"Show the &notice to save unsaved work", 174, 78, 192, 8},
        {4, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, transparent, L"既定値(&D)", L"&Defaults", 162, 114, 62, 17},
        {3, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, transparent, L"About(&A)", L"&About", 312, 114, 60, 17},
    }};

const Layout aboutLayout = {
    IDD_ABOUT, L"About", L"About", 186, 102, {
        {IDOK, L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, L"OK", L"OK", 68, 81, 50, 14},
        {-1, L"BUTTON", BS_GROUPBOX, 0, L"", L"", 7, 7, 172, 71},
        {1002, L"STATIC", aboutLine, transparent, L"", L"", 11, 21, 164, 12},
        {1003, L"STATIC", aboutLine, transparent, L"", L"", 13, 52, 161, 10},
        {1004, L"STATIC", aboutLine, transparent, L"", L"", 11, 34, 164, 12},
    }};

struct Language {
    const char* name;
    LANGID id;
    UiLanguage ui;
};
Language const languages[] = {
    {"Japanese", japanese, UiLanguage::japanese},
    {"English", english, UiLanguage::english},
};

const wchar_t* titleIn(const Layout& layout, LANGID language)
{
    return language == english ? layout.englishTitle : layout.title;
}

const wchar_t* textIn(const Item& item, LANGID language)
{
    return language == english ? item.englishText : item.text;
}

void expectTemplate(const Layout& layout, LANGID language)
{
    DialogTemplate dialog = readDialogTemplate(GetModuleHandleA(nullptr), layout.id, language);
    ASSERT_TRUE(dialog.found && dialog.extended && dialog.complete)
        << "no extended template " << layout.id << " in language " << language;
    EXPECT_EQ(dialog.helpId, 0u);
    EXPECT_EQ(dialog.exStyle, 0u);
    EXPECT_EQ(dialog.style, dialogStyle);
    EXPECT_EQ(dialog.cx, layout.cx);
    EXPECT_EQ(dialog.cy, layout.cy);
    EXPECT_EQ(dialog.menu, L"");
    EXPECT_EQ(dialog.className, L"");
    EXPECT_EQ(dialog.caption, titleIn(layout, language));
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.weight, 400);
    EXPECT_EQ(dialog.italic, 0);
    EXPECT_EQ(dialog.charset, 1);
    EXPECT_EQ(dialog.typeface, L"MS Shell Dlg");

    ASSERT_EQ(dialog.items.size(), layout.items.size());
    for (size_t i = 0; i < layout.items.size(); ++i) {
        const Item& want = layout.items[i];
        const TemplateItem& have = dialog.items[i];
        SCOPED_TRACE(testing::Message() << "item " << i << ", id " << want.id);
        EXPECT_EQ(have.id, want.id);
        EXPECT_EQ(have.windowClass, want.windowClass);
        EXPECT_EQ(have.style, want.style | WS_CHILD | WS_VISIBLE);
        EXPECT_EQ(have.exStyle, want.exStyle);
        EXPECT_EQ(have.text, textIn(want, language));
        EXPECT_EQ(have.x, want.x);
        EXPECT_EQ(have.y, want.y);
        EXPECT_EQ(have.cx, want.cx);
        EXPECT_EQ(have.cy, want.cy);
        EXPECT_EQ(have.helpId, 0u);
    }
}

// Texts that the dialog procedures replace while initialising are skipped.
void expectBuiltDialog(HWND dialog, const Layout& layout, LANGID language, bool (*textReplaced)(int id))
{
    wchar_t title[64] = {};
    GetWindowTextW(dialog, title, 64);
    EXPECT_EQ(std::wstring(title), titleIn(layout, language));
    DWORD style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);

    RECT client = {0, 0, layout.cx, layout.cy};
    MapDialogRect(dialog, &client);
    RECT actual = {};
    GetClientRect(dialog, &actual);
    EXPECT_EQ(actual.right, client.right);
    EXPECT_EQ(actual.bottom, client.bottom);

    HWND child = GetWindow(dialog, GW_CHILD);
    for (const Item& want : layout.items) {
        SCOPED_TRACE(testing::Message() << "id " << want.id);
        ASSERT_NE(child, nullptr) << "fewer controls than the template has";
        EXPECT_EQ(GetDlgCtrlID(child), want.id);
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        std::wstring wideClass(className, className + lstrlenA(className));
        for (wchar_t& c : wideClass) c = static_cast<wchar_t>(towupper(c));
        EXPECT_EQ(wideClass, want.windowClass);

        // An edit's WS_BORDER becomes a sunken client edge in a dialog.
        DWORD expectedStyle = want.style | WS_CHILD | WS_VISIBLE;
        if (want.windowClass == std::wstring(L"EDIT")) expectedStyle &= ~WS_BORDER;
        DWORD childStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        EXPECT_EQ(childStyle & expectedStyle, expectedStyle) << std::hex << childStyle;
        DWORD childExStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        EXPECT_EQ(childExStyle & WS_EX_TRANSPARENT, want.exStyle & WS_EX_TRANSPARENT);

        if (!textReplaced(want.id)) {
            wchar_t text[128] = {};
            GetWindowTextW(child, text, 128);
            EXPECT_EQ(std::wstring(text), textIn(want, language));
        }

        // Position and size are converted from dialog units one by one.
        RECT place = {want.x, want.y, want.cx, want.cy};
        MapDialogRect(dialog, &place);
        RECT rect = {};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, place.left);
        EXPECT_EQ(rect.top, place.top);
        EXPECT_EQ(rect.right - rect.left, place.right);
        EXPECT_EQ(rect.bottom - rect.top, place.bottom);

        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more controls than the template has";
}

class Resources : public UiTest {};

TEST_F(Resources, ConfigTemplatesHoldEveryControlAsDesigned)
{
    EXPECT_EQ(dialogTemplateLanguages(GetModuleHandleA(nullptr), IDD_CONFIG), (std::vector<LANGID>{english, japanese}));
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        expectTemplate(configLayout, language.id);
    }
}

TEST_F(Resources, AboutTemplatesHoldEveryControlAsDesigned)
{
    EXPECT_EQ(dialogTemplateLanguages(GetModuleHandleA(nullptr), IDD_ABOUT), (std::vector<LANGID>{english, japanese}));
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        expectTemplate(aboutLayout, language.id);
    }
}

TEST_F(Resources, ConfigDialogIsBuiltFromTheTemplateOfItsLanguage)
{
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        useUiLanguage(language.ui);
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            expectBuiltDialog(dialog, configLayout, language.id, [](int id) {
                return (id >= IDC_CONFIG_ACTION_FIRST && id < IDC_CONFIG_ACTION_FIRST + 6) ||
                       (id >= IDC_CONFIG_SECONDS_FIRST && id < IDC_CONFIG_SECONDS_FIRST + 6);
            });
            pressButton(dialog, IDCANCEL);
        });
        EXPECT_EQ(openConfig(settingsStore), 1);
    }
}

TEST_F(Resources, AboutDialogIsBuiltFromTheTemplateOfItsLanguage)
{
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        useUiLanguage(language.ui);
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            expectBuiltDialog(dialog, aboutLayout, language.id, [](int id) { return id >= 1002 && id <= 1004; });
            pressButton(dialog, IDOK);
        });
        RECT over = {0, 0, 400, 300};
        EXPECT_EQ(showAbout(owner, &over), IDOK);
    }
}

// Set in the dialog font of the locale, the English texts (the action labels
// and the About box's lines among them) must not be cut.
TEST_F(Resources, EnglishTextsFitTheirControls)
{
    useUiLanguage(UiLanguage::english);
    std::vector<std::string> configMisfits, aboutMisfits;
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        configMisfits = textsThatDoNotFit(dialog);
        pressButton(dialog, IDC_CONFIG_ABOUT);
    });
    driver.then([&](HWND dialog) {
        aboutMisfits = textsThatDoNotFit(dialog);
        pressButton(dialog, IDOK);
    });
    driver.then([&](HWND dialog) { pressButton(dialog, IDCANCEL); });
    EXPECT_EQ(openConfig(settingsStore), 1);
    EXPECT_EQ(configMisfits, std::vector<std::string>{});
    EXPECT_EQ(aboutMisfits, std::vector<std::string>{});
}

std::string besideThisExecutable(const char* name)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

TEST_F(Resources, PluginCarriesTheVersionResourceTheAboutBoxReads)
{
    std::string plugin = besideThisExecutable("gen_bramvel.dll");
    HMODULE image = LoadLibraryExA(plugin.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr) << plugin;
    EXPECT_NE(FindResourceExA(image, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1), japanese), nullptr)
        << "version resource 1 in Japanese";
    EXPECT_EQ(FindResourceExA(image, MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1), english), nullptr)
        << "one version resource, whose string tables hold the languages";
    FreeLibrary(image);

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(plugin.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(plugin.c_str(), 0, size, block.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 8u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0411);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 0x04b0);
    EXPECT_EQ(static_cast<const WORD*>(value)[2], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(value)[3], 0x04b0);

    struct Entry {
        const wchar_t* table;
        const wchar_t* name;
        const wchar_t* value;   // null: any text that is not empty
    };
    const Entry strings[] = {
        {L"041104b0", L"FileDescription", L"Winamp Plug-in"},
        {L"041104b0", L"FileVersion", L"1.0"},
        {L"041104b0", L"LegalCopyright", nullptr},
        {L"041104b0", L"OriginalFilename", L"bramvel.dll"},
        {L"041104b0", L"ProductName", L"bramvel.dll"},
        {L"041104b0", L"ProductVersion", L"1.0"},
        {L"040904b0", L"FileDescription", L"Winamp plug-in: what happens when playback finishes"},
        {L"040904b0", L"FileVersion", L"1.0"},
        {L"040904b0", L"LegalCopyright", nullptr},
        {L"040904b0", L"OriginalFilename", L"bramvel.dll"},
        {L"040904b0", L"ProductName", L"bramvel.dll"},
        {L"040904b0", L"ProductVersion", L"1.0"},
    };
    for (const Entry& entry : strings) {
        std::wstring key = std::wstring(L"\\StringFileInfo\\") + entry.table + L"\\" + entry.name;
        SCOPED_TRACE(toCodePage932(key));
        ASSERT_TRUE(VerQueryValueW(block.data(), key.c_str(), &value, &length));
        std::wstring text(static_cast<const wchar_t*>(value));
        if (entry.value) {
            EXPECT_EQ(text, entry.value);
        } else {
            EXPECT_FALSE(text.empty());
        }
    }
}

} // namespace
