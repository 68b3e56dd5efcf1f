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
    // Wide: the host's folder may hold characters outside the ANSI code page.
    GetModuleFileNameW(pluginDescriptor.moduleInstance, iniPath, MAX_PATH);
    PathRenameExtensionW(iniPath, L".ini");
    settingsStore.load(iniPath, &defaultSettings, &liveSettings, &countdownTable);
    useUiLanguage(chooseUiLanguage(settingsStore.language, GetUserDefaultUILanguage()));

    if (!systemCalls.getVersionExA(&osVersion)) return 1;
    if ((osVersion.dwMajorVersion & ~3u) == 0) return 1;

    return menuHook.install(&liveSettings, pluginDescriptor.hostWindow) ? 0 : 1;
}

void config()
{
    openConfig(settingsStore);
    // An action the dialog has taken out of the menu is no longer the choice.
    dropHiddenChoices(liveSettings);
    menuHook.rebuildPending = 1;
}

void quit()
{
    // First: no tick may run the end of playback once quit has begun.
    sleepTimer.turnOff();
    settingsStore.saveOnQuit();
    // The host may still send its main window messages after unloading the
    // module; the window must not keep a procedure inside freed code.
    menuHook.uninstall();
    releasePowerManagement();
}
