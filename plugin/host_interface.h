// What the plug-in relies on from the host's main window.
#pragma once

#include <windows.h>

// The version of the host's general-purpose plug-in interface that the
// descriptor follows.
int const HOST_GENERAL_PLUGIN_VERSION = 0x10;

// Arrives at the main window when a track has finished playing.
UINT const WM_HOST_TRACK_ENDED = WM_USER + 2;

// Sent to the main window with HOST_QUERY_IS_PLAYING in lParam and 0 in
// wParam: 0 when the host is not playing, nonzero otherwise.
UINT const WM_HOST_QUERY = WM_USER;
LPARAM const HOST_QUERY_IS_PLAYING = 104;

// The command id of the main menu's first item; no other menu starts with it.
UINT const ID_HOST_MAIN_MENU_FIRST = 40041;

// The host's Exit item; the command posted with lParam 0 makes the host exit.
UINT const ID_HOST_EXIT = 40001;
