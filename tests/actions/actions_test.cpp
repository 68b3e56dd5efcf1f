// The six actions: each reads its own seconds, shows its own message behind
// the countdown and takes its exact effect only when the countdown ran out.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "actions/actions.h"
#include "actions/countdown.h"
#include "actions/system_calls.h"
#include "plugin/descriptor.h"
#include "recorded_system_calls.h"
#include "res/resource.h"
#include "settings/countdown_table.h"
#include "support/dialog_driver.h"
#include "plugin/module.h"

namespace {

using Calls = std::vector<std::string>;

struct ActionCase {
    const char* name;
    ActionProc proc;
    const wchar_t* pattern;
    const wchar_t* englishPattern;
    const char* effect;
    bool privileged;
};

ActionCase const actionCases[] = {
    {"exit", exitHostAction, L"Winamp を終了します ... %", L"Exiting Winamp ... %",
     "PostMessageA(host, 273, 40001, 0)", false},
    {"shutdown", shutdownAction, L"Windows をシャットダウンします ... %", L"Shutting down Windows ... %",
     "ExitWindowsEx(1, 0)", true},
    {"reboot", rebootAction, L"Windows を再起動します ... %", L"Restarting Windows ... %", "ExitWindowsEx(2, 0)",
     true},
    {"logoff", logoffAction, L"ログオフします ... %", L"Logging off ... %", "ExitWindowsEx(0, 0)", true},
    {"standby", standbyAction, L"Windows をスタンバイにします ... %", L"Putting Windows to sleep ... %",
     "SetSystemPowerState(1, 0)", true},
    {"hibernate", hibernateAction, L"Windows を休止状態にします ... %", L"Hibernating Windows ... %",
     "SetSystemPowerState(0, 0)", true},
};

class Actions : public RecordedSystemCalls {
protected:
    void SetUp() override
    {
        RecordedSystemCalls::SetUp();
        saved = pluginDescriptor;
        savedPlatformId = osVersion.dwPlatformId;
        pluginDescriptor.moduleInstance = GetModuleHandleA(nullptr);
        pluginDescriptor.hostWindow = fakeHostWindow;
        osVersion.dwPlatformId = VER_PLATFORM_WIN32_NT;
        countdownTable.clear();
    }
    void TearDown() override
    {
        useUiLanguage(UiLanguage::japanese);
        countdownTable.clear();
        osVersion.dwPlatformId = savedPlatformId;
        pluginDescriptor = saved;
        RecordedSystemCalls::TearDown();
    }

    int answerOf(const ActionCase& c) const
    {
        if (c.proc == exitHostAction) return answers.postMessage;
        if (c.proc == standbyAction || c.proc == hibernateAction) return answers.setSystemPowerState;
        return answers.exitWindowsEx;
    }

    Calls effectCalls(const ActionCase& c) const
    {
        if (!c.privileged || osVersion.dwPlatformId != VER_PLATFORM_WIN32_NT) return {c.effect};
        return joined({enableShutdownPrivilegeCalls(), {c.effect}, disableShutdownPrivilegeCalls()});
    }

    static std::wstring withCount(const wchar_t* pattern, UINT count)
    {
        std::wstring text = pattern;
        text.replace(text.find(L'%'), 1, std::to_wstring(count));
        return text;
    }

    PluginDescriptor saved = {};
    DWORD savedPlatformId = 0;
};

TEST_F(Actions, WithoutCountdownSecondsEachTakesItsEffectAtOnce)
{
    DWORD const platforms[] = {VER_PLATFORM_WIN32_NT, VER_PLATFORM_WIN32_WINDOWS, VER_PLATFORM_WIN32s};
    for (DWORD platform : platforms) {
        osVersion.dwPlatformId = platform;
        for (const ActionCase& c : actionCases) {
            SCOPED_TRACE(std::string(c.name) + " on platform " + std::to_string(platform));
            calls.clear();
            DialogCreationCounter created;
            EXPECT_EQ(c.proc(), answerOf(c));
            EXPECT_EQ(created.count(), 0);
            EXPECT_EQ(calls, effectCalls(c));
        }
    }
}

TEST_F(Actions, EachShowsItsOwnMessageInTheUiLanguageForItsOwnSecondsAndTakesEffectWhenItRunsOut)
{
    // Different seconds for every action show that each reads its own.
    UINT seconds = 2;
    for (const ActionCase& c : actionCases) countdownTable.set(c.proc, seconds++);

    for (UiLanguage language : {UiLanguage::japanese, UiLanguage::english}) {
        useUiLanguage(language);
        for (const ActionCase& c : actionCases) {
            SCOPED_TRACE(std::string(c.name) + (language == UiLanguage::english ? " in English" : " in Japanese"));
            calls.clear();
            UINT own = countdownTable.get(c.proc);
            std::wstring first;
            HWND owner = reinterpret_cast<HWND>(1);
            Calls callsWhileCounting = {"not seen"};
            DialogDriver driver;
            driver.then([&](HWND dialog) {
                first = dialogItemTextW(dialog, IDC_COUNTDOWN_TEXT);
                owner = GetWindow(dialog, GW_OWNER);
                callsWhileCounting = calls;
                for (UINT i = 1; i < own; ++i) SendMessageA(dialog, WM_TIMER, 0, 0);
            });
            EXPECT_EQ(c.proc(), answerOf(c));
            EXPECT_EQ(first, withCount(language == UiLanguage::english ? c.englishPattern : c.pattern, own - 1));
            EXPECT_EQ(owner, nullptr);
            EXPECT_EQ(callsWhileCounting, Calls{});
            EXPECT_EQ(calls, effectCalls(c));
        }
    }
}

TEST_F(Actions, ACancelledCountdownHasNoEffect)
{
    for (const ActionCase& c : actionCases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        countdownTable.set(c.proc, 30);
        DialogDriver driver;
        driver.then([](HWND dialog) { pressButton(dialog, IDC_COUNTDOWN_CANCEL); });
        EXPECT_EQ(c.proc(), 0);
        EXPECT_EQ(calls, Calls{});
    }
}

TEST_F(Actions, ACountdownThatCannotBeShownHasNoEffect)
{
    pluginDescriptor.moduleInstance = GetModuleHandleA("kernel32.dll");
    for (const ActionCase& c : actionCases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        countdownTable.set(c.proc, 30);
        EXPECT_EQ(c.proc(), 0);
        EXPECT_EQ(calls, Calls{});
    }
}

TEST_F(Actions, AFailedEffectReturnsZero)
{
    answers.postMessage = 0;
    answers.exitWindowsEx = 0;
    answers.setSystemPowerState = 0;
    for (const ActionCase& c : actionCases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        EXPECT_EQ(c.proc(), 0);
        EXPECT_EQ(calls, effectCalls(c));
    }
}

// A window that notes the commands it receives.
std::vector<std::pair<WPARAM, LPARAM>> receivedCommands;

LRESULT CALLBACK commandRecorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) receivedCommands.emplace_back(wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Actions, ExitPostsTheHostsExitCommandAndReturnsBeforeTheHostHandlesIt)
{
    systemCalls.postMessageA = realSystemCalls.postMessageA;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = commandRecorder;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "bramvelTestHost";
    RegisterClassA(&windowClass);
    HWND host = CreateWindowExA(0, "bramvelTestHost", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    pluginDescriptor.hostWindow = host;
    receivedCommands.clear();

    EXPECT_NE(exitHostAction(), 0);
    EXPECT_TRUE(receivedCommands.empty());

    MSG message;
    while (PeekMessageA(&message, host, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    using Command = std::pair<WPARAM, LPARAM>;
    EXPECT_EQ(receivedCommands, (std::vector<Command>{{40001, 0}}));
    DestroyWindow(host);
}

} // namespace
