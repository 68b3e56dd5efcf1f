#include "settings/options.h"

#include "res/resource.h"

const OptionRow optionRows[] = {
    {optionKeys.submenu, IDC_CONFIG_SUBMENU, OptionField::submenu},
    {optionKeys.resetAfterRun, IDC_CONFIG_RESET, OptionField::resetAfterRun},
    {optionKeys.rememberSelection, IDC_CONFIG_REMEMBER, OptionField::rememberSelection},
    {optionKeys.showNotice, IDC_CONFIG_SHOW_NOTICE, OptionField::showNotice},
};

int optionValue(const OptionFields& fields, OptionField field)
{
    switch (field) {
    case OptionField::submenu:
        // May hold the submenu item's command id.
        return static_cast<int>(fields.settings->group->submenu);
    case OptionField::resetAfterRun:
        return fields.settings->resetEntry->label ? 1 : 0;
    case OptionField::rememberSelection:
        return *fields.rememberSelection;
    case OptionField::showNotice:
        return fields.settings->showNotice;
    }
    return 0;
}

void setOption(const OptionFields& fields, OptionField field, int value)
{
    switch (field) {
    case OptionField::submenu:
        fields.settings->group->submenu = static_cast<UINT>(value);
        break;
    case OptionField::resetAfterRun:
        // On, the choice falls back to the do-nothing entry; off, the
        // fall-back is the terminating row, and none happens.
        fields.settings->resetEntry = findMenuEntry(fields.settings->entries, value ? nullptr : sentinelAction);
        break;
    case OptionField::rememberSelection:
        *fields.rememberSelection = value;
        break;
    case OptionField::showNotice:
        fields.settings->showNotice = value;
        break;
    }
}

int optionDefault(const DefaultSettings& defaults, OptionField field)
{
    switch (field) {
    case OptionField::submenu:
        return defaults.submenu;
    case OptionField::resetAfterRun:
        // The option falls back to doing nothing; a default that falls back
        // to an action is not this option.
        return defaults.resetAfterRun != 0 && defaults.resetAction == nullptr ? 1 : 0;
    case OptionField::rememberSelection:
        return defaults.rememberSelection;
    case OptionField::showNotice:
        return defaults.showNotice;
    }
    return 0;
}
