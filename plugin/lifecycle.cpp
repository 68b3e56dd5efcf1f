// The entry points through which the host drives the plug-in.
#include <shlwapi.h>

#include "actions/system_calls.h"
#include "plugin/descriptor.h"
#include "plugin/module.h"
#include "plugin/ui_language.h"
#include "settings/catalogue.h"
#include "ui/config_dialog.h"

int init()
{
    GetModuleFileNameA(pluginDescriptor.moduleInstance, iniPath, MAX_PATH);
    PathRenameExtensionA(iniPath, ".ini");
    settingsStore.load(iniPath, &defaultSettings, &liveSettings, &countdownTable);
    useUiLanguage(chooseUiLanguage(LanguageSetting::followWindows, GetUserDefaultUILanguage()));

    if (!systemCalls.getVersionExA(&osVersion)) return 1;
    if ((osVersion.dwMajorVersion & ~3u) == 0) return 1;

    return menuHook.install(&liveSettings, pluginDescriptor.hostWindow) ? 0 : 1;
}

void config()
{
    openConfig(settingsStore);
    menuHook.rebuildPending = 1;
}

void quit()
{
    settingsStore.saveOnQuit();
    // The host may still send its main window messages after unloading the
    // module; the window must not keep a procedure inside freed code.
    menuHook.uninstall();
}
