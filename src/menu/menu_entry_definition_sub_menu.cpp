#include "menu/menu_entry_definition_sub_menu.h"

#include <utility>

namespace qm {

_MenuEntryDefinitionSubMenu::_MenuEntryDefinitionSubMenu(std::string label_, MenuDefinitionRef menu_,
                                                         EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)), label(std::move(label_)), menu(std::move(menu_)) {
    label_scribble = __menu_make_label_element(label + " ->", style->font_name, 1, 0);
    label_scribble_height = label_scribble->get_height();
}

MenuResult _MenuEntryDefinitionSubMenu::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                      double mouse_y, bool is_active, double x1, double y1,
                                                      double x2) {
    return __menu_click_entry_fires(*this, entry, controller, mouse_x, mouse_y, is_active, x1, y1, x2,
                                    _get_height_virtual(entry, x2 - x1), 1)
               ? MENU_RESULT_OPEN_SUB_MENU
               : MENU_RESULT_NONE;
}

void _MenuEntryDefinitionSubMenu::_render_virtual(MenuEntry&, MenuController&, double, double, bool is_active,
                                                  double x1, double y1, double x2) {
    label_scribble->blend(__menu_click_entry_colour(is_active, is_enabled()), 1);
    label_scribble->draw(__menu_round_mean(x1, x2), y1);
}

double _MenuEntryDefinitionSubMenu::_get_height_virtual(MenuEntry&, double) { return label_scribble_height - 2; }

}  // namespace qm
