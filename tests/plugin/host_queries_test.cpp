// What the plug-in asks a newer host: the dialogs' owner and the settings
// folder, against hosts that answer, answer nonsense or do not know.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/host_interface.h"
#include "plugin/host_queries.h"

namespace {

// The answers of the window below; a question it has no answer for gets 0.
struct Answers {
    LRESULT version = 0;
    LRESULT wideFolder = 0;
    LRESULT narrowFolder = 0;
    LRESULT dialogParent = 0;
    int questions = 0;
};
Answers answers;

LRESULT CALLBACK answeringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_HOST_QUERY || wParam != 0) return DefWindowProcW(window, message, wParam, lParam);
    ++answers.questions;
    switch (lParam) {
    case HOST_QUERY_VERSION:
        return answers.version;
    case HOST_QUERY_SETTINGS_FOLDER_WIDE:
        return answers.wideFolder;
    case HOST_QUERY_SETTINGS_FOLDER:
        return answers.narrowFolder;
    case HOST_QUERY_DIALOG_PARENT:
        return answers.dialogParent;
    }
    return 0;
}

class HostQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        answers = Answers();
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = answeringProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"bramvel answering host";
        RegisterClassW(&windowClass);
        host = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override { DestroyWindow(host); }

    std::wstring folder()
    {
        wchar_t path[MAX_PATH] = L"untouched";
        return hostSettingsFolder(host, path, MAX_PATH) ? std::wstring(path) : std::wstring(L"(none)");
    }

    HWND host = nullptr;
};

TEST_F(HostQueries, DialogParentCountsOnlyWhenItIsAWindow)
{
    EXPECT_EQ(hostDialogParent(host), nullptr) << "no answer";
    answers.dialogParent = 1;
    EXPECT_EQ(hostDialogParent(host), nullptr) << "1 is what a host answers to what it does not know";
    answers.dialogParent = 0x12345678;
    EXPECT_EQ(hostDialogParent(host), nullptr) << "not a window";
    answers.dialogParent = reinterpret_cast<LRESULT>(host);
    EXPECT_EQ(hostDialogParent(host), host);
}

TEST_F(HostQueries, SettingsFolderPrefersTheWideAnswerOfAVersion5Host)
{
    static const wchar_t wide[] = L"C:\\Users\\\u0141ukasz\\AppData\\Roaming\\Winamp";
    static const char narrow[] = "C:\\Winamp settings";
    answers.wideFolder = reinterpret_cast<LRESULT>(wide);
    answers.narrowFolder = reinterpret_cast<LRESULT>(narrow);

    answers.version = 0x2950;
    EXPECT_EQ(folder(), L"(none)") << "a host older than 5 is not asked";
    EXPECT_EQ(answers.questions, 1);

    answers.version = 0x5066;
    EXPECT_EQ(folder(), wide);

    answers.wideFolder = 1;
    EXPECT_EQ(folder(), L"C:\\Winamp settings") << "the narrow answer when the wide one is unknown";

    static const wchar_t empty[] = L"";
    answers.wideFolder = reinterpret_cast<LRESULT>(empty);
    EXPECT_EQ(folder(), L"C:\\Winamp settings") << "an empty path is no answer";

    answers.narrowFolder = 0;
    EXPECT_EQ(folder(), L"(none)");
    answers.narrowFolder = 1;
    EXPECT_EQ(folder(), L"(none)");
}

TEST_F(HostQueries, SettingsFolderThatDoesNotFitIsNoAnswer)
{
    static wchar_t longPath[MAX_PATH + 10];
    for (size_t i = 0; i < MAX_PATH + 9; ++i) longPath[i] = L'a';
    answers.version = 0x5000;
    answers.wideFolder = reinterpret_cast<LRESULT>(longPath);
    EXPECT_EQ(folder(), L"(none)");

    // Room for the terminator alone holds no path, of either kind.
    static const wchar_t wide[] = L"C:\\W";
    static const char narrow[] = "C:\\W";
    answers.wideFolder = reinterpret_cast<LRESULT>(wide);
    answers.narrowFolder = reinterpret_cast<LRESULT>(narrow);
    wchar_t one[1] = {L'x'};
    EXPECT_FALSE(hostSettingsFolder(host, one, 1));
    EXPECT_EQ(one[0], L'x');
}

} // namespace
