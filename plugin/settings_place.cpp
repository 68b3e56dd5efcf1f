#include "plugin/settings_place.h"

#include <shlwapi.h>

#include "plugin/host_queries.h"
#include "settings/settings_store.h"

namespace {

wchar_t const pluginsFolder[] = L"Plugins\\";

// folder\Plugins\name into path (MAX_PATH characters); false when it does
// not fit, and path is left alone.
bool joinInPlugins(const wchar_t* folder, const wchar_t* name, wchar_t* path)
{
    int const folderLength = lstrlenW(folder);
    bool const separated = folder[folderLength - 1] == L'\\' || folder[folderLength - 1] == L'/';
    int const length = folderLength + (separated ? 0 : 1) + lstrlenW(pluginsFolder) + lstrlenW(name);
    if (length >= MAX_PATH) return false;
    wchar_t joined[MAX_PATH];
    lstrcpyW(joined, folder);
    if (!separated) lstrcatW(joined, L"\\");
    lstrcatW(joined, pluginsFolder);
    lstrcatW(joined, name);
    lstrcpyW(path, joined);
    return true;
}

} // namespace

bool chooseSettingsFile(HINSTANCE module, HWND hostWindow, wchar_t* path, ProfileSection* section)
{
    // Wide: the folders may hold characters outside the ANSI code page.
    GetModuleFileNameW(module, path, MAX_PATH);
    PathRenameExtensionW(path, L".ini");
    // A folder of that name is no settings file, and is not found.
    readSettingsSection(path, section);
    if (section->found()) return false;

    wchar_t folder[MAX_PATH];
    if (!hostSettingsFolder(hostWindow, folder, MAX_PATH)) return false;
    wchar_t name[MAX_PATH];
    lstrcpyW(name, PathFindFileNameW(path));
    if (!joinInPlugins(folder, name, path)) return false;
    readSettingsSection(path, section);
    return true;
}
