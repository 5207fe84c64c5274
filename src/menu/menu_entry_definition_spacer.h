// Empty room between entries, measured in lines of the style's font: each line is the height of "M" less 2
// pixels. The font is measured once, when the spacer is made.
#pragma once

#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionSpacer : public MenuEntryDefinition {
public:
    explicit _MenuEntryDefinitionSpacer(double height, EnabledTest check_enabled = {});

    // In lines; fractions allowed.
    double height;
    // In pixels.
    double total_height = 0;

protected:
    double _get_height_virtual(MenuEntry&, double) override { return total_height; }
};

}  // namespace qm
