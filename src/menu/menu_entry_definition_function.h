// A line of centred text that runs its callback when clicked (or confirmed on a keyboard-enabled controller)
// and hands the callback's result to the menu.
#pragma once

#include <string>

#include "menu/menu_entry_common.h"
#include "menu/menu_entry_definition_label_line.h"

namespace qm {

class _MenuEntryDefinitionFunction : public _MenuEntryDefinitionLabelLine {
public:
    _MenuEntryDefinitionFunction(std::string label, MenuCallback callback, EnabledTest check_enabled = {});

    MenuCallback callback;

protected:
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
};

}  // namespace qm
