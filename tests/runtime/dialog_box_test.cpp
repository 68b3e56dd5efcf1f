// Modal dialogs from the template of a given language of a module.
#include <gtest/gtest.h>
#include <windows.h>

#include "res/resource.h"
#include "runtime/dialog_box.h"
#include "support/dialog_driver.h"

namespace {

INT_PTR CALLBACK plainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

LANGID const japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
LANGID const english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

TEST(DialogBoxInLanguage, RunsTheTemplateOfTheLanguageAsAUnicodeDialog)
{
    struct Case {
        LANGID language;
        const wchar_t* cancel;
    };
    const Case cases[] = {{japanese, L"キャンセル"}, {english, L"Cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::wstring cancel;
        bool unicode = false;
        DialogDriver driver;
        driver.then([&](HWND dialog) {
            cancel = dialogItemTextW(dialog, IDCANCEL);
            unicode = IsWindowUnicode(dialog) != FALSE;
            EndDialog(dialog, 7);
        });
        EXPECT_EQ(dialogBoxInLanguage(GetModuleHandleA(nullptr), IDD_NOTICE, c.language, nullptr, plainDialogProc, 0),
                  7);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_TRUE(unicode);
    }
}

TEST(DialogBoxInLanguage, ATemplateMissingInTheLanguageShowsNothing)
{
    struct Case {
        const char* name;
        HINSTANCE module;
        int id;
        LANGID language;
    };
    const Case cases[] = {
        {"another language", GetModuleHandleA(nullptr), IDD_NOTICE, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)},
        {"another English", GetModuleHandleA(nullptr), IDD_NOTICE, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK)},
        {"no such template", GetModuleHandleA(nullptr), 999, japanese},
        {"a module without templates", GetModuleHandleA("kernel32.dll"), IDD_NOTICE, japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogCreationCounter created;
        // Ends a dialog that should not have been made, rather than wait for it.
        DialogDriver driver;
        driver.idleLimitMs = 0;
        EXPECT_EQ(dialogBoxInLanguage(c.module, c.id, c.language, nullptr, plainDialogProc, 0), -1);
        EXPECT_EQ(created.count(), 0);
    }
}

} // namespace
