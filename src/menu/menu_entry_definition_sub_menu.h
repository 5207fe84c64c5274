// A line like a function entry, its text followed by " ->", that makes the menu open another menu in place of
// its own sections when clicked (or confirmed on a keyboard-enabled controller).
#pragma once

#include <memory>
#include <string>

#include "menu/menu_definition.h"
#include "menu/menu_entry_definition_label_line.h"

namespace qm {

class _MenuEntryDefinitionSubMenu : public _MenuEntryDefinitionLabelLine {
public:
    _MenuEntryDefinitionSubMenu(std::string label, MenuDefinitionRef menu, EnabledTest check_enabled = {});

    // The menu opened, made afresh from this definition at every opening.
    MenuDefinitionRef menu;

    std::shared_ptr<MenuDefinition> _sub_menu_definition() override { return menu; }

protected:
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
};

}  // namespace qm
