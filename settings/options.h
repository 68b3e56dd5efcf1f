// The four options of the configuration dialog, one row each: the key in
// the settings file, the dialog's check box and the live field, whose
// default stands in the defaults record.
#pragma once

#include <cstddef>

#include "common/records.h"
#include "settings/catalogue.h"

enum class OptionField : unsigned char { submenu, resetAfterRun, rememberSelection, showNotice };

struct OptionRow {
    const char* key;
    unsigned short checkBox;  // control id in the configuration dialog
    OptionField field;
};

extern const OptionRow optionRows[4];
constexpr std::size_t optionCount = sizeof optionRows / sizeof optionRows[0];

// What the options' fields are reached through: the live records, and the
// remember flag that lives beside them (in the store or the dialog's block).
struct OptionFields {
    PluginSettings* settings;
    int* rememberSelection;
};

// The field's value; any nonzero value is on.
int optionValue(const OptionFields& fields, OptionField field);
void setOption(const OptionFields& fields, OptionField field, int value);
int optionDefault(const DefaultSettings& defaults, OptionField field);
