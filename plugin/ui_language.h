// Which language the user interface speaks.
#pragma once

#include <windows.h>

#include "common/plugin_context.h"

// The language the setting names; when it follows Windows, Japanese for a
// Japanese user interface of Windows (any of its sublanguages) and English
// for every other.
UiLanguage chooseUiLanguage(LanguageSetting setting, LANGID userUiLanguage);
