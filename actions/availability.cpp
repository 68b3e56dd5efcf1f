#include "actions/availability.h"

#include "actions/action_table.h"
#include "actions/system_calls.h"

bool actionAvailable(ActionProc action)
{
    if (action == standbyAction) return systemCalls.isPwrSuspendAllowed() != FALSE;
    if (action == hibernateAction) return systemCalls.isPwrHibernateAllowed() != FALSE;
    return true;
}
