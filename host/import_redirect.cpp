#include "host/import_redirect.h"

namespace {

template <typename T>
T* atOffset(HMODULE module, DWORD offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

const IMAGE_IMPORT_DESCRIPTOR* firstImport(HMODULE module)
{
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    if (!module || dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    auto* nt = atOffset<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
    if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress || !directory.Size) return nullptr;
    return atOffset<const IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress);
}

bool writeSlot(IMAGE_THUNK_DATA* slot, const void* replacement)
{
    DWORD oldProtection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection)) return false;
    slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, oldProtection, &ignored);
    return slot->u1.Function == reinterpret_cast<ULONG_PTR>(replacement);
}

} // namespace

int redirectImport(HMODULE module, const char* dllName, const char* functionName,
                   const void* replacement)
{
    const IMAGE_IMPORT_DESCRIPTOR* import = firstImport(module);
    if (!import) return 0;

    // Where the table of names is missing, the slots are told apart by the
    // address the loader bound them to.
    HMODULE exporter = GetModuleHandleA(dllName);
    FARPROC bound = exporter ? GetProcAddress(exporter, functionName) : nullptr;

    int redirected = 0;
    for (; import->Name; ++import) {
        if (lstrcmpiA(atOffset<const char>(module, import->Name), dllName) != 0) continue;
        auto* slot = atOffset<IMAGE_THUNK_DATA>(module, import->FirstThunk);
        const IMAGE_THUNK_DATA* name =
            import->OriginalFirstThunk ? atOffset<const IMAGE_THUNK_DATA>(module, import->OriginalFirstThunk)
                                       : nullptr;
        for (; slot->u1.Function; ++slot) {
            bool matches = false;
            if (name) {
                if (!IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
                    auto* byName = atOffset<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(name->u1.AddressOfData));
                    matches = lstrcmpA(reinterpret_cast<const char*>(byName->Name), functionName) == 0;
                }
                ++name;
            } else {
                matches = bound && slot->u1.Function == reinterpret_cast<ULONG_PTR>(bound);
            }
            if (!matches) continue;
            if (!writeSlot(slot, replacement)) return 0;
            ++redirected;
        }
    }
    return redirected;
}
