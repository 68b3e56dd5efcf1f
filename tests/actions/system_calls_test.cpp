// The real entries of the seam that the tests can let run: the questions to
// the power management, asked of powrprof.dll of the system folder, which
// stays loaded until it is released.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/system_calls.h"

namespace {

using PowerQuery = BOOLEAN(WINAPI*)();

struct PowrprofAnswers {
    BOOLEAN suspend;
    BOOLEAN hibernate;
};

// Asked of powrprof.dll directly, loaded and freed again.
PowrprofAnswers askPowrprofDirectly()
{
    HMODULE powrprof = LoadLibraryW(L"powrprof.dll");
    EXPECT_NE(powrprof, nullptr);
    if (!powrprof) return {BOOLEAN(TRUE), BOOLEAN(TRUE)};
    auto suspend = reinterpret_cast<PowerQuery>(GetProcAddress(powrprof, "IsPwrSuspendAllowed"));
    auto hibernate = reinterpret_cast<PowerQuery>(GetProcAddress(powrprof, "IsPwrHibernateAllowed"));
    PowrprofAnswers answers = {suspend ? suspend() : BOOLEAN(TRUE), hibernate ? hibernate() : BOOLEAN(TRUE)};
    FreeLibrary(powrprof);
    return answers;
}

TEST(SystemCalls, ThePowerQuestionsGiveWhatPowrprofSaysAndKeepItLoadedUntilReleased)
{
    releasePowerManagement();
    ASSERT_EQ(GetModuleHandleW(L"powrprof.dll"), nullptr) << "something else holds powrprof.dll";
    PowrprofAnswers const direct = askPowrprofDirectly();

    EXPECT_EQ(realSystemCalls.isPwrSuspendAllowed(), direct.suspend);
    EXPECT_EQ(realSystemCalls.isPwrHibernateAllowed(), direct.hibernate);
    EXPECT_NE(GetModuleHandleW(L"powrprof.dll"), nullptr);
    // Asked again, the loaded module answers.
    EXPECT_EQ(realSystemCalls.isPwrSuspendAllowed(), direct.suspend);

    releasePowerManagement();
    EXPECT_EQ(GetModuleHandleW(L"powrprof.dll"), nullptr);
    releasePowerManagement();
}

} // namespace
