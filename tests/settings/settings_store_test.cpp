// The settings file: what load reads into the live records, and what
// saveOnQuit and saveAfterConfig leave in the file. Every test works on real
// files in a folder of its own, written as a user or an earlier run would
// have left them, and reads the file back after each save.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "actions/actions.h"
#include "settings/catalogue.h"
#include "settings/countdown_table.h"
#include "settings/settings_store.h"
#include "support/settings_fixture.h"
#include "plugin/module.h"

namespace {

const int endRow = 7; // the terminating row of menuEntries

// Sections around ours, holding keys of the same names; nothing may touch them.
const std::string otherBefore =
    "; written by hand\r\n"
    "[Before]\r\n"
    "SUBMENU=0\r\n"
    "DEFAULTSELECTITEM=HALT\r\n";
const std::string otherAfter =
    "[After]\r\n"
    "SHOWNOTICE=0\r\n"
    "EXIT_CDTIME=1\r\n";

// Every key that the store writes at a value other than its default, and one
// key that the store does not know.
const std::string everyKeyChanged =
    "[BRAMVEL]\r\n"
    "HALT_ENABLED=0\r\n"
    "SUBMENU=0\r\n"
    "SHOWNOTICE=0\r\n"
    "SELECTITEMAFTERCALL=0\r\n"
    "PROCSELECTITEMAFTERCALL=HALT\r\n"
    "REMEMBERSELECTEDITEM=1\r\n"
    "DEFAULTSELECTITEM=REBOOT\r\n"
    "EXIT_CDTIME=1\r\n"
    "SHUTDOWN_CDTIME=2\r\n"
    "REBOOT_CDTIME=3\r\n"
    "LOGGOFF_CDTIME=4\r\n"
    "SUSPEND_CDTIME=5\r\n"
    "HALT_CDTIME=6\r\n"
    "EXIT_ENABLED=0\r\n"
    "SHUTDOWN_ENABLED=0\r\n"
    "REBOOT_ENABLED=1\r\n"
    "LOGGOFF_ENABLED=1\r\n"
    "SUSPEND_ENABLED=0\r\n"
    "UNKNOWN=kept\r\n";

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { startCase(); }
    void TearDown() override { restoreStartValues(); }

    // Each case of a table gets a file of its own: the platform may keep a
    // file it has read in a cache that a rewrite in the same clock tick would
    // not refresh.
    void startCase()
    {
        restoreStartValues();
        char name[32];
        wsprintfA(name, "bramvel%d.ini", ++cases_);
        path_ = folder_.file(name);
    }

    void write(const std::string& bytes) { writeBytes(path_, bytes); }
    std::string text() const { return readBytes(path_); }
    SectionKeys keys() const { return sectionKeys(path_, "BRAMVEL"); }

    void load() { settingsStore.load(path_.c_str(), &defaultSettings, &liveSettings, &countdownTable); }

    // The live records as a file without our section leaves them; later
    // saves go to this test's file all the same.
    void loadDefaults()
    {
        std::string missing = folder_.file("missing.ini");
        settingsStore.load(missing.c_str(), &defaultSettings, &liveSettings, &countdownTable);
        settingsStore.iniPath = path_.c_str();
    }

    void saveAfterConfig(int rememberSelection)
    {
        SettingsStore::saveAfterConfig(path_.c_str(), &liveSettings, &defaultSettings,
                                       &countdownTable, rememberSelection);
    }

    TempFolder folder_;
    std::string path_;
    int cases_ = 0;
};

// Everything load sets, in one record, so that whole states can be compared.
struct LiveState {
    UINT submenu;
    MenuEntry* resetEntry;
    int rememberSelection;
    ActionProc selected;
    int showNotice;
    UINT seconds[6];
    UINT slots[6];

    static LiveState now()
    {
        LiveState state = {groupInfo.submenu, liveSettings.resetEntry, settingsStore.rememberSelection,
                           groupInfo.selected, liveSettings.showNotice, {}, {}};
        for (int i = 0; i < 6; ++i) {
            state.seconds[i] = countdownTable.get(actionDefaults[i].proc);
            state.slots[i] = menuEntries[i + 1].slot;
        }
        return state;
    }
};

void expectState(const LiveState& actual, const LiveState& expected)
{
    EXPECT_EQ(actual.submenu, expected.submenu);
    EXPECT_EQ(actual.resetEntry, expected.resetEntry);
    EXPECT_EQ(actual.rememberSelection, expected.rememberSelection);
    EXPECT_EQ(actual.selected, expected.selected);
    EXPECT_EQ(actual.showNotice, expected.showNotice);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(actual.seconds[i], expected.seconds[i]) << "seconds of " << actionInfoTable[i].name;
        EXPECT_EQ(actual.slots[i], expected.slots[i]) << "slot of " << actionInfoTable[i].name;
    }
}

const LiveState builtInDefaults = {
    1, &menuEntries[0], 0, nullptr, 1, {5, 30, 30, 30, 10, 10}, {1, 1, 0, 0, 1, 1},
};

TEST_F(SettingsFile, LoadGivesEveryDefaultWhereTheFileSaysNothing)
{
    struct Case {
        const char* name;
        const char* bytes; // null: no file
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"empty file", ""},
        {"only other sections", "[Before]\r\nSUBMENU=0\r\nSHOWNOTICE=0\r\n[After]\r\nHALT_CDTIME=1\r\n"},
        {"our section without keys", "[BRAMVEL]\r\n[After]\r\nREBOOT_ENABLED=1\r\n"},
        {"only keys we do not know", "[BRAMVEL]\r\nUNKNOWN=1\r\nSUBMENUS=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        if (c.bytes) write(c.bytes);
        load();
        expectState(LiveState::now(), builtInDefaults);
        EXPECT_STREQ(settingsStore.iniPath, path_.c_str());
        EXPECT_EQ(settingsStore.settings, &liveSettings);
        EXPECT_EQ(settingsStore.countdowns, &countdownTable);
        EXPECT_EQ(settingsStore.defaults, &defaultSettings);
        // Reading creates nothing.
        EXPECT_EQ(fileExists(path_), c.bytes != nullptr);
    }
}

TEST_F(SettingsFile, LoadReadsEveryKeyOfOurSectionOnly)
{
    write(otherBefore +
          "[BRAMVEL]\r\n"
          "LOGGOFF_ENABLED=1\r\n"
          "HALT_CDTIME=600\r\n"
          "SHOWNOTICE=2\r\n"
          "EXIT_ENABLED=0\r\n"
          "PROCSELECTITEMAFTERCALL=REBOOT\r\n"
          "SUBMENU=0\r\n"
          "SUSPEND_CDTIME=0\r\n"
          "DEFAULTSELECTITEM=LOGGOFF\r\n"
          "REMEMBERSELECTEDITEM=1\r\n"
          "SHUTDOWN_CDTIME=45\r\n"
          "REBOOT_ENABLED=2\r\n"
          "EXIT_CDTIME=-1\r\n" +
          otherAfter);
    load();
    LiveState expected = {
        0, &menuEntries[3], 1, logoffAction, 2, {0xFFFFFFFFu, 45, 30, 30, 0, 600}, {0, 1, 2, 1, 1, 1},
    };
    expectState(LiveState::now(), expected);
}

TEST_F(SettingsFile, LoadChoosesTheFallBackEntry)
{
    struct Case {
        const char* keys;
        int row;
    };
    const Case cases[] = {
        {"", 0},
        {"PROCSELECTITEMAFTERCALL=HALT\r\n", 6},
        {"SELECTITEMAFTERCALL=1\r\nPROCSELECTITEMAFTERCALL=EXIT\r\n", 1},
        {"SELECTITEMAFTERCALL=2\r\nPROCSELECTITEMAFTERCALL=SUSPEND\r\n", 5},
        {"PROCSELECTITEMAFTERCALL=NULL\r\n", 0},
        // Switched off, the action key is not looked at.
        {"SELECTITEMAFTERCALL=0\r\n", endRow},
        {"SELECTITEMAFTERCALL=0\r\nPROCSELECTITEMAFTERCALL=HALT\r\n", endRow},
        {"SELECTITEMAFTERCALL=0\r\nPROCSELECTITEMAFTERCALL=NULL\r\n", endRow},
        // A word that names no action leaves no fall-back.
        {"PROCSELECTITEMAFTERCALL=halt\r\n", endRow},
        {"PROCSELECTITEMAFTERCALL=\r\n", endRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        startCase();
        write(std::string("[BRAMVEL]\r\n") + c.keys);
        load();
        EXPECT_EQ(liveSettings.resetEntry, &menuEntries[c.row]);
    }
}

TEST_F(SettingsFile, LoadTakesTheStartUpChoiceWhateverTheRememberFlagSays)
{
    struct Case {
        const char* keys;
        ActionProc selected;
    };
    const Case cases[] = {
        {"DEFAULTSELECTITEM=SHUTDOWN\r\n", shutdownAction},
        {"DEFAULTSELECTITEM=EXIT\r\nREMEMBERSELECTEDITEM=0\r\n", exitHostAction},
        {"REMEMBERSELECTEDITEM=1\r\nDEFAULTSELECTITEM=REBOOT\r\n", rebootAction},
        {"DEFAULTSELECTITEM=LOGGOFF\r\n", logoffAction},
        {"DEFAULTSELECTITEM=SUSPEND\r\n", standbyAction},
        {"DEFAULTSELECTITEM=HALT\r\n", hibernateAction},
        {"DEFAULTSELECTITEM=NULL\r\n", nullptr},
        // Words are exact: anything else chooses no entry at all.
        {"DEFAULTSELECTITEM=exit\r\n", sentinelAction},
        {"DEFAULTSELECTITEM=LOGOFF\r\n", sentinelAction},
        {"DEFAULTSELECTITEM=\r\n", sentinelAction},
        {"DEFAULTSELECTITEM=SHUTDOWNX\r\n", sentinelAction},
        {"DEFAULTSELECTITEM=HALTED\r\n", sentinelAction},
        {"DEFAULTSELECTITEM=SHUTDOWNSHUTDOWNSHU\r\n", sentinelAction},      // 19 characters
        {"DEFAULTSELECTITEM=SHUTDOWNSHUTDOWNSHUT\r\n", sentinelAction},     // 20
        {"DEFAULTSELECTITEM=NULLNULLNULLNULLNULLNULL\r\n", sentinelAction}, // 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        startCase();
        write(std::string("[BRAMVEL]\r\n") + c.keys);
        load();
        EXPECT_EQ(groupInfo.selected, c.selected);
    }
}

TEST_F(SettingsFile, ZeroSecondsGiveNoNodeAndAreWrittenBackAsZero)
{
    write("[BRAMVEL]\r\nEXIT_CDTIME=0\r\n");
    load();
    EXPECT_EQ(countdownTable.find(exitHostAction), nullptr);
    EXPECT_EQ(countdownTable.get(exitHostAction), 0u);

    saveAfterConfig(settingsStore.rememberSelection);
    EXPECT_EQ(keys(), (SectionKeys{{"EXIT_CDTIME", "0"}}));
}

TEST_F(SettingsFile, SaveOnQuitWritesTheNoticeFlagAndTheRememberedChoice)
{
    struct Case {
        const char* name;
        int remember;
        ActionProc selected;
        int showNotice;
        SectionKeys written; // beside SUBMENU and EXIT_CDTIME, which stay
    };
    const Case cases[] = {
        {"remembered shut down", 1, shutdownAction, 1, {{"DEFAULTSELECTITEM", "SHUTDOWN"}}},
        {"remembered log off", 1, logoffAction, 1, {{"DEFAULTSELECTITEM", "LOGGOFF"}}},
        {"any nonzero flag remembers", 2, hibernateAction, 1, {{"DEFAULTSELECTITEM", "HALT"}}},
        {"remembered doing nothing", 1, nullptr, 1, {}},
        {"remembered a choice without a word", 1, sentinelAction, 1, {}},
        {"not remembered", 0, shutdownAction, 1, {}},
        {"notice switched off", 0, nullptr, 0, {{"SHOWNOTICE", "0"}}},
        {"notice flag of 2", 1, standbyAction, 2, {{"SHOWNOTICE", "2"}, {"DEFAULTSELECTITEM", "SUSPEND"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        write(otherBefore +
              "[BRAMVEL]\r\n"
              "SUBMENU=0\r\n"
              "DEFAULTSELECTITEM=HALT\r\n"
              "SHOWNOTICE=0\r\n"
              "EXIT_CDTIME=3\r\n" +
              otherAfter);
        load();
        settingsStore.rememberSelection = c.remember;
        groupInfo.selected = c.selected;
        liveSettings.showNotice = c.showNotice;

        EXPECT_NE(settingsStore.saveOnQuit(), 0);

        SectionKeys expected = c.written;
        expected["SUBMENU"] = "0";
        expected["EXIT_CDTIME"] = "3";
        EXPECT_EQ(keys(), expected);
        std::string bytes = text();
        EXPECT_EQ(bytes.substr(0, otherBefore.size()), otherBefore);
        EXPECT_GE(bytes.size(), otherAfter.size());
        EXPECT_EQ(bytes.substr(bytes.size() - otherAfter.size()), otherAfter);
    }
}

// The key is not in the configuration dialog: saveAfterConfig keeps what
// load read, and saveOnQuit leaves it alone.
TEST_F(SettingsFile, ClosingHungProgramsIsReadAsOnOrOffAndWrittenOnlyWhenOn)
{
    struct Case {
        const char* inFile;    // null: no key
        int live;
        const char* written;   // by saveAfterConfig; null: no key
    };
    const Case cases[] = {
        {nullptr, 0, nullptr},
        {"0", 0, nullptr},
        {"1", 1, "1"},
        {"16", 1, "1"},
        {"-1", 1, "1"},
        {"yes", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inFile ? c.inFile : "no key");
        startCase();
        SectionKeys file = {{"SUBMENU", "0"}};
        if (c.inFile) file["FORCEIFHUNG"] = c.inFile;
        std::string text = "[BRAMVEL]\r\n";
        for (const auto& key : file) text += key.first + "=" + key.second + "\r\n";
        write(text);
        load();
        EXPECT_EQ(liveSettings.forceIfHung, c.live);

        EXPECT_NE(settingsStore.saveOnQuit(), 0);
        EXPECT_EQ(keys(), file);

        saveAfterConfig(0);
        SectionKeys expected = {{"SUBMENU", "0"}};
        if (c.written) expected["FORCEIFHUNG"] = c.written;
        EXPECT_EQ(keys(), expected);
    }
}

TEST_F(SettingsFile, HandWrittenChoiceIsTakenAtStartUpAndDroppedAtTheNextQuit)
{
    write("[BRAMVEL]\r\nDEFAULTSELECTITEM=SHUTDOWN\r\n");
    load();
    EXPECT_EQ(groupInfo.selected, shutdownAction);
    EXPECT_EQ(settingsStore.rememberSelection, 0);

    EXPECT_NE(settingsStore.saveOnQuit(), 0);
    EXPECT_EQ(keys(), SectionKeys{});
}

TEST_F(SettingsFile, SaveAfterConfigWritesOnlyWhatDiffersFromTheDefaults)
{
    struct Case {
        const char* name;
        void (*change)();
        int remember;
        SectionKeys written; // beside UNKNOWN, which stays
    };
    const Case cases[] = {
        {"nothing changed", [] {}, 0, {}},
        {"flat items", [] { groupInfo.submenu = 0; }, 0, {{"SUBMENU", "0"}}},
        {"no fall-back", [] { liveSettings.resetEntry = &menuEntries[endRow]; }, 0,
         {{"SELECTITEMAFTERCALL", "0"}}},
        {"fall-back to another entry", [] { liveSettings.resetEntry = &menuEntries[6]; }, 0,
         {{"PROCSELECTITEMAFTERCALL", "HALT"}}},
        {"remembering, with a choice made", [] { groupInfo.selected = shutdownAction; }, 1,
         {{"REMEMBERSELECTEDITEM", "1"}}},
        {"notice switched off", [] { liveSettings.showNotice = 0; }, 0, {{"SHOWNOTICE", "0"}}},
        {"restart shown", [] { menuEntries[3].slot = 1; }, 0, {{"REBOOT_ENABLED", "1"}}},
        {"exit hidden", [] { menuEntries[1].slot = 0; }, 0, {{"EXIT_ENABLED", "0"}}},
        {"exit without countdown", [] { countdownTable.set(exitHostAction, 0); }, 0,
         {{"EXIT_CDTIME", "0"}}},
        {"longer shut down countdown", [] { countdownTable.set(shutdownAction, 45); }, 0,
         {{"SHUTDOWN_CDTIME", "45"}}},
        {"seconds past the signed range", [] { countdownTable.set(hibernateAction, 2147483648u); }, 0,
         {{"HALT_CDTIME", "-2147483648"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        write(otherBefore + everyKeyChanged + otherAfter);
        loadDefaults();
        c.change();
        LiveState before = LiveState::now();

        saveAfterConfig(c.remember);

        SectionKeys expected = c.written;
        expected["UNKNOWN"] = "kept";
        EXPECT_EQ(keys(), expected);
        std::string bytes = text();
        EXPECT_EQ(bytes.substr(0, otherBefore.size()), otherBefore);
        EXPECT_GE(bytes.size(), otherAfter.size());
        EXPECT_EQ(bytes.substr(bytes.size() - otherAfter.size()), otherAfter);
        expectState(LiveState::now(), before);
    }
}

TEST_F(SettingsFile, SaveAfterConfigIntoAFileThatDoesNotExistWritesTheChangesOnly)
{
    loadDefaults();
    groupInfo.submenu = 0;
    menuEntries[4].slot = 1;
    saveAfterConfig(1);
    EXPECT_EQ(keys(), (SectionKeys{{"SUBMENU", "0"}, {"REMEMBERSELECTEDITEM", "1"},
                                   {"LOGGOFF_ENABLED", "1"}}));
}

TEST_F(SettingsFile, ChangedFileComesBackUnchangedFromARoundTrip)
{
    const std::string ours =
        "[BRAMVEL]\r\n"
        "SUBMENU=0\r\n"
        "PROCSELECTITEMAFTERCALL=HALT\r\n"
        "REMEMBERSELECTEDITEM=1\r\n"
        "DEFAULTSELECTITEM=REBOOT\r\n"
        "SHOWNOTICE=2\r\n"
        "EXIT_CDTIME=0\r\n"
        "SHUTDOWN_CDTIME=2\r\n"
        "REBOOT_CDTIME=3\r\n"
        "LOGGOFF_CDTIME=4\r\n"
        "SUSPEND_CDTIME=5\r\n"
        "HALT_CDTIME=6\r\n"
        "EXIT_ENABLED=0\r\n"
        "SHUTDOWN_ENABLED=0\r\n"
        "REBOOT_ENABLED=1\r\n"
        "LOGGOFF_ENABLED=1\r\n"
        "SUSPEND_ENABLED=0\r\n"
        "HALT_ENABLED=0\r\n"
        "UNKNOWN=kept\r\n";
    const std::string original = otherBefore + ours + otherAfter;
    write(original);
    load();
    SectionKeys originalKeys = keys();
    ASSERT_EQ(originalKeys.size(), 18u);

    // Quitting rewrites its two keys with the values they had.
    EXPECT_NE(settingsStore.saveOnQuit(), 0);
    EXPECT_EQ(text(), original);

    // OK with nothing changed, then quitting, gives the same keys and values.
    saveAfterConfig(settingsStore.rememberSelection);
    EXPECT_NE(settingsStore.saveOnQuit(), 0);
    EXPECT_EQ(keys(), originalKeys);
    std::string bytes = text();
    EXPECT_EQ(bytes.substr(0, otherBefore.size()), otherBefore);
    EXPECT_EQ(bytes.substr(bytes.size() - otherAfter.size()), otherAfter);

    // And the next start reads the same state again.
    LiveState first = LiveState::now();
    restoreStartValues();
    load();
    expectState(LiveState::now(), first);
}

TEST_F(SettingsFile, FileThatCannotBeWrittenLeavesTheLiveSettingsAlone)
{
    struct Case {
        const char* name;
        bool folderInItsPlace; // otherwise its folder does not exist
    };
    const Case cases[] = {
        {"a folder in the file's place", true},
        {"a missing folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        if (c.folderInItsPlace) {
            ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr));
        } else {
            path_ = folder_.file("gone\\bramvel.ini");
        }
        load();
        expectState(LiveState::now(), builtInDefaults);

        // Changes made while running, as the menu, the notice and OK make them.
        groupInfo.submenu = 0;
        groupInfo.selected = shutdownAction;
        liveSettings.resetEntry = &menuEntries[endRow];
        liveSettings.showNotice = 0;
        settingsStore.rememberSelection = 1;
        menuEntries[3].slot = 1;
        countdownTable.set(shutdownAction, 45);
        LiveState changed = LiveState::now();

        saveAfterConfig(1);
        EXPECT_EQ(settingsStore.saveOnQuit(), 0);

        expectState(LiveState::now(), changed);
        EXPECT_EQ(GetFileAttributesA(path_.c_str()),
                  c.folderInItsPlace ? DWORD(FILE_ATTRIBUTE_DIRECTORY) : INVALID_FILE_ATTRIBUTES);
    }
}

} // namespace
