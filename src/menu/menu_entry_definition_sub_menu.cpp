/*
 * Returns MENU_RESULT_OPEN_SUB_MENU when the shared click test reports a click or confirm on this
 * row, and MENU_RESULT_NONE otherwise.
 */
#include "menu/menu_entry_definition_sub_menu.h"

#include <utility>

#include "menu/menu_entry_common.h"

namespace qm {

// The stored label stays plain while only the drawn text gains the arrow.
_MenuEntryDefinitionSubMenu::_MenuEntryDefinitionSubMenu(std::string label_, MenuDefinitionRef menu_,
                                                         EnabledTest check_enabled_)
    : _MenuEntryDefinitionLabelLine(label_, label_ + " ->", std::move(check_enabled_)), menu(std::move(menu_)) {}

MenuResult _MenuEntryDefinitionSubMenu::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                      double mouse_y, bool is_active, double x1, double y1,
                                                      double x2) {
    // The row's height is passed so that the click test covers the same band the line is drawn in.
    return __menu_click_entry_fires(*this, entry, controller, mouse_x, mouse_y, is_active, x1, y1, x2,
                                    _get_height_virtual(entry, x2 - x1), 1)
               ? MENU_RESULT_OPEN_SUB_MENU
               : MENU_RESULT_NONE;
}

}  // namespace qm
