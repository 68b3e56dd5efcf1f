// Templates 101 and 102 and the version resource, read back from the
// resources and from the dialogs that Win32 builds out of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "support/dialog_driver.h"
#include "support/layout_check.h"
#include "ui/about_dialog.h"
#include "ui_fixture.h"
#include "plugin/module.h"
#include "ui/config_dialog.h"

namespace {

WORD const japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

class Resources : public UiTest {};

TEST_F(Resources, ConfigTemplateHoldsEveryControlAsDesigned)
{
    expectTemplate(layoutOf(IDD_CONFIG));
}

TEST_F(Resources, AboutTemplateHoldsEveryControlAsDesigned)
{
    expectTemplate(layoutOf(IDD_ABOUT));
}

TEST_F(Resources, ConfigDialogIsBuiltFromItsTemplate)
{
    // The action rows' labels and seconds come from the settings.
    std::vector<WrittenText> written;
    for (int row = 0; row < 6; ++row) {
        written.push_back({IDC_CONFIG_ACTION_FIRST + row, nullptr});
        written.push_back({IDC_CONFIG_SECONDS_FIRST + row, nullptr});
    }
    // The notes beside standby and hibernate say what this machine can do.
    written.push_back({IDC_CONFIG_UNAVAILABLE_FIRST + 4, nullptr});
    written.push_back({IDC_CONFIG_UNAVAILABLE_FIRST + 5, nullptr});
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        expectBuiltDialog(dialog, layoutOf(IDD_CONFIG), written);
        pressButton(dialog, IDCANCEL);
    });
    EXPECT_EQ(openConfig(settingsStore), 1);
    EXPECT_EQ(driver.stepsLeft(), 0u);
}

TEST_F(Resources, AboutDialogIsBuiltFromItsTemplate)
{
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        expectBuiltDialog(dialog, layoutOf(IDD_ABOUT),
                          {{IDC_ABOUT_PRODUCT, nullptr}, {IDC_ABOUT_COPYRIGHT, nullptr}, {IDC_ABOUT_VERSION, nullptr}});
        pressButton(dialog, IDOK);
    });
    RECT over = {0, 0, 400, 300};
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUT), owner,
                              aboutDialogProc, reinterpret_cast<LPARAM>(&over)),
              IDOK);
    EXPECT_EQ(driver.stepsLeft(), 0u);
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
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0411);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 0x04b0);

    struct Entry {
        const char* name;
        const char* value;   // null: any text that is not empty
    };
    const Entry strings[] = {
        {"FileDescription", "Winamp Plug-in"},
        {"FileVersion", "1.0"},
        {"LegalCopyright", nullptr},
        {"OriginalFilename", "bramvel.dll"},
        {"ProductName", "bramvel.dll"},
        {"ProductVersion", "1.0"},
    };
    for (const Entry& entry : strings) {
        SCOPED_TRACE(entry.name);
        std::string key = std::string("\\StringFileInfo\\041104b0\\") + entry.name;
        ASSERT_TRUE(VerQueryValueA(block.data(), key.c_str(), &value, &length));
        std::string text(static_cast<const char*>(value));
        if (entry.value) {
            EXPECT_EQ(text, entry.value);
        } else {
            EXPECT_FALSE(text.empty());
        }
    }
}

} // namespace
