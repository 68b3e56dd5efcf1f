// The configuration dialog (template 101): which actions the menu shows,
// their countdown seconds and the four options; opened by
// SettingsStore::openConfig.
#pragma once

#include <windows.h>

#include "settings/catalogue.h"
#include "settings/countdown_table.h"

// Handed to the dialog by openConfig; lives until the dialog has ended.
struct ConfigParams {
    const char* iniPath;              // borrowed
    PluginSettings* settings;         // edited in place on OK
    const DefaultSettings* defaults;
    CountdownTable* countdowns;       // edited in place on OK
    int rememberSelection;            // copied back into the store after the dialog
};

// The six action rows: check box and edit box of row i.
int const configActionRows = 6;

// An edit box holds at most this many characters: what OK reads of it.
int const configSecondsLength = 9;

// Nonzero while the dialog runs; a second openConfig then opens nothing.
extern int configDialogOpen;

// The block of the running dialog; null when none runs.
extern ConfigParams* currentConfigParams;

// The dialog procedure of template 101; lParam of WM_INITDIALOG is the block.
INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
