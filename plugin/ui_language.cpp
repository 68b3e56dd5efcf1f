#include "plugin/ui_language.h"

UiLanguage chooseUiLanguage(LanguageSetting setting, LANGID userUiLanguage)
{
    switch (setting) {
    case LanguageSetting::japanese:
        return UiLanguage::japanese;
    case LanguageSetting::english:
        return UiLanguage::english;
    case LanguageSetting::followWindows:
        break;
    }
    return PRIMARYLANGID(userUiLanguage) == LANG_JAPANESE ? UiLanguage::japanese : UiLanguage::english;
}
