// The settings file around the configuration dialog: read by load, shown by
// the dialog, written by its OK and left alone by Cancel.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "res/resource.h"
#include "support/dialog_driver.h"
#include "support/settings_fixture.h"
#include "ui_fixture.h"
#include "plugin/module.h"
#include "ui/config_dialog.h"

namespace {

class ConfigDialogFile : public UiTest {
protected:
    // Writes the file (unless null), loads it into the live records and runs
    // the dialog with the given steps.
    void run(const char* fileBefore, DialogDriver& driver)
    {
        if (fileBefore) writeBytes(iniFile, fileBefore);
        settingsStore.load(iniFile.c_str(), &defaultSettings, &liveSettings, &countdownTable);
        EXPECT_EQ(openConfig(settingsStore), 1);
        EXPECT_EQ(driver.stepsLeft(), 0u);
    }

    SectionKeys keys() const { return sectionKeys(iniFile, settingsSection); }
};

void uncheck(HWND dialog, int id)
{
    CheckDlgButton(dialog, id, BST_UNCHECKED);
}

void check(HWND dialog, int id)
{
    CheckDlgButton(dialog, id, BST_CHECKED);
}

TEST_F(ConfigDialogFile, OkWritesOnlyTheKeysThatDifferFromTheDefaults)
{
    struct Case {
        const char* name;
        const char* fileBefore;        // null: no file
        void (*change)(HWND dialog);   // null: OK with the controls as shown
        SectionKeys expected;
    };
    const Case cases[] = {
        {"flat items", nullptr, [](HWND d) { uncheck(d, IDC_CONFIG_SUBMENU); }, {{"SUBMENU", "0"}}},
        {"no fall-back", nullptr, [](HWND d) { uncheck(d, IDC_CONFIG_RESET); },
         {{"SELECTITEMAFTERCALL", "0"}}},
        {"remember the choice", nullptr, [](HWND d) { check(d, IDC_CONFIG_REMEMBER); },
         {{"REMEMBERSELECTEDITEM", "1"}}},
        {"no notice", nullptr, [](HWND d) { uncheck(d, IDC_CONFIG_SHOW_NOTICE); }, {{"SHOWNOTICE", "0"}}},
        {"restart shown, exit hidden", nullptr,
         [](HWND d) {
             check(d, IDC_CONFIG_ACTION_FIRST + 2);
             uncheck(d, IDC_CONFIG_ACTION_FIRST + 0);
         },
         {{"REBOOT_ENABLED", "1"}, {"EXIT_ENABLED", "0"}}},
        {"an empty box is 0 seconds", nullptr,
         [](HWND d) { SetDlgItemTextA(d, IDC_CONFIG_SECONDS_FIRST + 0, ""); }, {{"EXIT_CDTIME", "0"}}},
        {"seconds of 10000 or more keep what was shown", "[BRAMVEL]\r\nSHUTDOWN_CDTIME=12345\r\n", nullptr,
         {{"SHUTDOWN_CDTIME", "2345"}}},
        {"the controls at their defaults delete every key",
         "[BRAMVEL]\r\nSUBMENU=0\r\nSELECTITEMAFTERCALL=0\r\nSHOWNOTICE=0\r\nEXIT_CDTIME=7\r\n"
         "REBOOT_ENABLED=1\r\nHALT_ENABLED=0\r\nDEFAULTSELECTITEM=SHUTDOWN\r\n",
         [](HWND d) { pressButton(d, IDC_CONFIG_DEFAULTS); }, {}},
        {"a hand-written fall-back to an action becomes the do-nothing entry",
         "[BRAMVEL]\r\nPROCSELECTITEMAFTERCALL=HALT\r\n", nullptr, {}},
        {"the remembered choice waits for quit", "[BRAMVEL]\r\nREMEMBERSELECTEDITEM=1\r\nDEFAULTSELECTITEM=SHUTDOWN\r\n",
         nullptr, {{"REMEMBERSELECTEDITEM", "1"}}},
        {"closing hung programs is not the dialog's: Defaults keep it", "[BRAMVEL]\r\nFORCEIFHUNG=1\r\n",
         [](HWND d) { pressButton(d, IDC_CONFIG_DEFAULTS); }, {{"FORCEIFHUNG", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetLiveRecords();
        DialogDriver driver;
        if (c.change) driver.then(c.change);
        driver.then([](HWND dialog) { pressButton(dialog, IDOK); });
        run(c.fileBefore, driver);
        EXPECT_EQ(keys(), c.expected);
    }
}

TEST_F(ConfigDialogFile, AHandWrittenFallBackToAnActionShowsAsOn)
{
    bool shownOn = false;
    DialogDriver driver;
    driver.then([&](HWND dialog) {
        shownOn = IsDlgButtonChecked(dialog, IDC_CONFIG_RESET) == BST_CHECKED;
        pressButton(dialog, IDOK);
    });
    run("[BRAMVEL]\r\nPROCSELECTITEMAFTERCALL=HALT\r\n", driver);
    EXPECT_TRUE(shownOn);
    EXPECT_EQ(liveSettings.resetEntry, &menuEntries[0]);
}

TEST_F(ConfigDialogFile, CancelLeavesTheFileAsItWas)
{
    const char* file = "[BRAMVEL]\r\nSUBMENU=0\r\nREMEMBERSELECTEDITEM=1\r\nDEFAULTSELECTITEM=SUSPEND\r\n"
                       "EXIT_CDTIME=12345\r\nLOGGOFF_ENABLED=1\r\n";
    struct Case {
        const char* name;
        bool defaultsFirst;
    };
    const Case cases[] = {{"Cancel", false}, {"Defaults then Cancel", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetLiveRecords();
        DialogDriver driver;
        if (c.defaultsFirst) driver.then([](HWND dialog) { pressButton(dialog, IDC_CONFIG_DEFAULTS); });
        driver.then([](HWND dialog) {
            CheckDlgButton(dialog, IDC_CONFIG_SUBMENU, BST_CHECKED);
            SetDlgItemTextA(dialog, IDC_CONFIG_SECONDS_FIRST, "1");
            pressButton(dialog, IDCANCEL);
        });
        run(file, driver);
        EXPECT_EQ(readBytes(iniFile), file);
        EXPECT_EQ(settingsStore.rememberSelection, 1);
    }
}

} // namespace
