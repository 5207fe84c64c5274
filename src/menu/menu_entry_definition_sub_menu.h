// A line like a function entry, its text followed by " ->", that makes the menu open another menu in place of
// its own sections when clicked (or confirmed on a keyboard-enabled controller).
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_element.h"
#include "menu/menu_definition.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionSubMenu : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionSubMenu(std::string label, MenuDefinitionRef menu, EnabledTest check_enabled = {});

    std::string label;
    // The menu opened, made afresh from this definition at every opening.
    MenuDefinitionRef menu;
    std::shared_ptr<engine::TextElement> label_scribble;
    double label_scribble_height = 0;

    std::shared_ptr<MenuDefinition> _sub_menu_definition() override { return menu; }

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;
};

}  // namespace qm
