// No test of this executable may end the Wine session or power it down: the
// product code linked in here reaches ExitWindowsEx and SetSystemPowerState
// only through systemCalls, whose two entries fail the test instead. Tests
// that expect an effect put their own recorders in and restore these.
#include <gtest/gtest.h>

#include "actions/system_calls.h"
#include "no_system_effects.h"

namespace {

BOOL refuseExitWindowsEx(UINT flags, DWORD)
{
    ADD_FAILURE() << "ExitWindowsEx(" << flags << ") reached";
    return FALSE;
}

BOOL refuseSetSystemPowerState(BOOL suspend, BOOL)
{
    ADD_FAILURE() << "SetSystemPowerState(" << suspend << ") reached";
    return FALSE;
}

class NoSystemEffects : public ::testing::Environment {
public:
    void SetUp() override { refuseSystemEffects(); }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new NoSystemEffects);

} // namespace

void refuseSystemEffects()
{
    systemCalls = realSystemCalls;
    systemCalls.exitWindowsEx = refuseExitWindowsEx;
    systemCalls.setSystemPowerState = refuseSetSystemPowerState;
}
