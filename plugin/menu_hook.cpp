// The subclass of the host's main window: the group built in the main menu,
// the user's picks, and the chosen action once playback has finished.
#include "plugin/menu_hook.h"

#include "actions/action_table.h"
#include "actions/notice.h"
#include "common/host_interface.h"
#include "plugin/descriptor.h"
#include "plugin/module.h"

// The host handles every message completely, and its result is what the
// window answers; the group only follows what happened.
LRESULT MenuHook::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT const result = subclass.callPrevious(window, message, wParam, lParam);
    if (subclass.retired()) return result;
    switch (message) {
    case WM_COMMAND:
        if (sleepTimer.onCommand(LOWORD(wParam))) break;
        onCommand(wParam);
        break;
    case WM_INITMENU:
        onInitMenu(reinterpret_cast<HMENU>(wParam));
        sleepTimer.onInitMenu(reinterpret_cast<HMENU>(wParam), *this);
        break;
    case WM_HOST_TRACK_ENDED:
        onTrackEnded();
        break;
    }
    return result;
}

void MenuHook::onCommand(WPARAM wParam)
{
    UINT const current = selectedId();
    UINT const id = LOWORD(wParam);
    if (id == current) return;
    select(id);
    // A slot of 0 is an entry without an item, so id 0 picks none.
    if (id == 0) return;

    MenuEntry* entry = settings->entries;
    while (entry->label && entry->slot != id) ++entry;
    if (!entry->label) return;

    if (endsTheSession(entry->proc)) {
        UINT const picked = selectedId();
        int const goOn = confirmNotice(pluginDescriptor.moduleInstance, pluginDescriptor.hostWindow,
                                       &settings->showNotice, nullptr);
        // The notice's loop dispatches the host's messages: when playback
        // ended meanwhile, the fall-back command has moved the selection and
        // recorded its own choice. The answer then no longer applies, so the
        // marks and the recorded choice keep agreeing.
        if (selectedId() != picked) return;
        if (!goOn) {
            if (current) select(current);
            else clearSelection();
            return;
        }
    }
    settings->group->selected = entry->proc;
}

void MenuHook::onInitMenu(HMENU menu)
{
    if (GetMenuItemID(menu, 0) != ID_HOST_MAIN_MENU_FIRST) return;
    if (rebuildPending) {
        detach();
        rebuildPending = 0;
    }
    MenuGroupInfo* group = settings->group;
    // 0 at every opening after the first one: the items are in place.
    UINT const attached = attach(menu, ID_HOST_EXIT, 0, group->caption, group->submenu ? 1 : 0);
    if (!attached) return;
    if (group->submenu) group->submenu = attached;

    for (MenuEntry* entry = settings->entries; entry->label; ++entry) {
        if (entry->slot) entry->slot = addItem(entry->label, entry->proc);
    }
    select(findMenuEntry(settings->entries, group->selected)->slot);
}

void MenuHook::onTrackEnded()
{
    HWND hostWindow = subclass.window();
    if (SendMessageA(hostWindow, WM_HOST_QUERY, 0, HOST_QUERY_IS_PLAYING)) return;
    // Posted before the action starts: the countdown's own loop delivers it,
    // so the choice falls back whether the action runs, is cancelled or is
    // no action at all.
    if (settings->resetEntry->label) {
        PostMessageA(hostWindow, WM_COMMAND, settings->resetEntry->slot, 0);
    }
    runSelected(0);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return menuHook.handleMessage(window, message, wParam, lParam);
}
