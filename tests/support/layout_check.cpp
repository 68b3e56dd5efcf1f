#include "support/layout_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dialog_driver.h"
#include "support/dialog_template.h"

namespace {

DWORD const childStyle = WS_CHILD | WS_VISIBLE;

// The template ordinal of a predefined control class.
std::wstring ordinalOf(const std::wstring& windowClass)
{
    if (windowClass == L"BUTTON") return L"#128";
    if (windowClass == L"EDIT") return L"#129";
    if (windowClass == L"STATIC") return L"#130";
    ADD_FAILURE() << "no ordinal for this class";
    return windowClass;
}


void expectBuiltControl(HWND dialog, HWND control, const ControlRow& want, const std::vector<WrittenText>& written,
                        LANGID language)
{
    EXPECT_EQ(GetDlgCtrlID(control), want.id);
    std::wstring const windowClass = want.windowClass;
    EXPECT_EQ(upperClassName(control), windowClass);

    DWORD expectedStyle = want.style | childStyle;
    DWORD expectedExStyle = want.exStyle;
    // Bits that the dialog manager may set or clear.
    DWORD looseStyle = 0;
    DWORD looseExStyle = WS_EX_NOPARENTNOTIFY;  // given to every control
    DWORD const buttonType = want.style & BS_TYPEMASK;
    if (windowClass == L"BUTTON" && (buttonType == BS_PUSHBUTTON || buttonType == BS_DEFPUSHBUTTON)) {
        // The default-button look moves to the focused push button.
        looseStyle |= BS_DEFPUSHBUTTON;
    }
    if (windowClass == L"EDIT" && (want.style & WS_BORDER)) {
        // An edit's border becomes a sunken client edge in a dialog.
        expectedStyle &= ~WS_BORDER;
        expectedExStyle |= WS_EX_CLIENTEDGE;
    }
    if (windowClass == L"STATIC" && (want.style & SS_SUNKEN)) {
        // A static control draws SS_SUNKEN as a static edge.
        expectedExStyle |= WS_EX_STATICEDGE;
    }
    DWORD const style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    DWORD const exStyle = static_cast<DWORD>(GetWindowLongA(control, GWL_EXSTYLE));
    EXPECT_EQ(style & ~looseStyle, expectedStyle & ~looseStyle) << std::hex << style;
    EXPECT_EQ(exStyle & ~looseExStyle, expectedExStyle & ~looseExStyle) << std::hex << exStyle;

    const wchar_t* text = textIn(want, language);
    for (const WrittenText& replaced : written) {
        if (replaced.id == want.id) text = replaced.text;
    }
    if (text) EXPECT_EQ(windowTextW(control), text);

    // Position and size are converted from dialog units one by one.
    RECT place = {want.x, want.y, want.cx, want.cy};
    MapDialogRect(dialog, &place);
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, place.left);
    EXPECT_EQ(rect.top, place.top);
    EXPECT_EQ(rect.right - rect.left, place.right);
    EXPECT_EQ(rect.bottom - rect.top, place.bottom);
}

} // namespace

void expectTemplate(const DialogLayout& layout, LANGID language)
{
    HMODULE const module = GetModuleHandleA(nullptr);
    EXPECT_EQ(dialogTemplateLanguages(module, layout.id), (std::vector<LANGID>{englishTemplate, japaneseTemplate}));
    DialogTemplate dialog = readDialogTemplate(module, layout.id, language);
    ASSERT_TRUE(dialog.found && dialog.extended && dialog.complete)
        << "no extended template " << layout.id << " in language " << language;
    EXPECT_EQ(dialog.helpId, 0u);
    EXPECT_EQ(dialog.exStyle, layout.exStyle);
    EXPECT_EQ(dialog.style, layout.style);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.cx, layout.cx);
    EXPECT_EQ(dialog.cy, layout.cy);
    EXPECT_EQ(dialog.menu, L"");
    EXPECT_EQ(dialog.className, L"");
    EXPECT_EQ(dialog.caption, captionIn(layout, language));
    EXPECT_EQ(dialog.pointSize, pointSizeIn(layout, language));
    EXPECT_EQ(dialog.weight, 400);
    EXPECT_EQ(dialog.italic, 0);
    EXPECT_EQ(dialog.charset, charsetIn(layout, language));
    EXPECT_EQ(dialog.typeface, L"MS Shell Dlg");

    ASSERT_EQ(dialog.items.size(), layout.controls.size());
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlRow& want = layout.controls[i];
        const TemplateItem& have = dialog.items[i];
        SCOPED_TRACE(testing::Message() << "item " << i << ", id " << want.id);
        EXPECT_EQ(have.id, want.id);
        EXPECT_EQ(have.className, layout.classOrdinals ? ordinalOf(want.windowClass) : want.windowClass);
        EXPECT_EQ(have.windowClass, want.windowClass);
        EXPECT_EQ(have.style, want.style | childStyle);
        EXPECT_EQ(have.exStyle, want.exStyle);
        EXPECT_EQ(have.text, textIn(want, language));
        EXPECT_EQ(have.x, want.x);
        EXPECT_EQ(have.y, want.y);
        EXPECT_EQ(have.cx, want.cx);
        EXPECT_EQ(have.cy, want.cy);
        EXPECT_EQ(have.helpId, 0u);
    }
}

void expectBuiltDialog(HWND dialog, const DialogLayout& layout, const std::vector<WrittenText>& written,
                       LANGID language)
{
    EXPECT_EQ(windowTextW(dialog), captionIn(layout, language));
    DWORD const style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    DWORD const exStyle = static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE));
    EXPECT_EQ(style & layout.style, layout.style) << std::hex << style;
    EXPECT_EQ(exStyle & layout.exStyle, layout.exStyle) << std::hex << exStyle;

    RECT client = {0, 0, layout.cx, layout.cy};
    MapDialogRect(dialog, &client);
    RECT actual = {};
    GetClientRect(dialog, &actual);
    EXPECT_EQ(actual.right, client.right);
    EXPECT_EQ(actual.bottom, client.bottom);

    // Children come in template order, which is also the tab order.
    HWND control = GetWindow(dialog, GW_CHILD);
    for (const ControlRow& want : layout.controls) {
        SCOPED_TRACE(testing::Message() << "id " << want.id);
        ASSERT_NE(control, nullptr) << "fewer controls than the template has";
        expectBuiltControl(dialog, control, want, written, language);
        control = GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr) << "more controls than the template has";
}
