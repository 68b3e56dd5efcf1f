#include "plugin/window_subclass.h"

namespace {

// One more reference to the module that holds procedure, never released:
// the host's FreeLibrary then leaves the code in place. The module is found
// from the procedure's own address.
void keepModuleLoaded(WNDPROC procedure)
{
    MEMORY_BASIC_INFORMATION region = {};
    if (!VirtualQuery(reinterpret_cast<const void*>(procedure), &region, sizeof region)) return;
    wchar_t path[MAX_PATH] = {};
    if (!GetModuleFileNameW(static_cast<HMODULE>(region.AllocationBase), path, MAX_PATH)) return;
    LoadLibraryW(path);
}

} // namespace

int WindowSubclass::uninstall()
{
    if (!previous_) return 0;
    retired_ = true;
    // A subclass installed after this one calls this procedure as its
    // previous one; taking it out of the chain would cut that one off, and
    // unloading the module would leave it calling freed code.
    if (reinterpret_cast<WNDPROC>(GetWindowLongA(window_, GWL_WNDPROC)) != procedure_) {
        keepModuleLoaded(procedure_);
        return 0;
    }
    return SetWindowLongA(window_, GWL_WNDPROC, reinterpret_cast<LONG>(previous_)) ? 1 : 0;
}
