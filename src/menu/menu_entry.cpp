/*
 * A runtime entry holds no behaviour of its own and forwards each call to its definition, passing
 * itself. The constructor gives the entry a fresh record before the definition's initialize runs,
 * so that hook can store per-entry data in custom_state.
 */
#include "menu/menu_entry.h"

#include <utility>

namespace qm {

MenuEntry::MenuEntry(MenuEntryDefinitionRef definition, Menu* menu)
    : menu_entry_definition(std::move(definition)), parent_menu(menu), custom_state(engine::RValue::record()) {
    menu_entry_definition->initialize(*this);
}

MenuResult MenuEntry::step(MenuController& controller, double mouse_x, double mouse_y, bool is_active, double x1,
                           double y1, double x2) {
    return menu_entry_definition->step(*this, controller, mouse_x, mouse_y, is_active, x1, y1, x2);
}

void MenuEntry::render(MenuController& controller, double mouse_x, double mouse_y, bool is_active, double x1,
                       double y1, double x2) {
    menu_entry_definition->render(*this, controller, mouse_x, mouse_y, is_active, x1, y1, x2);
}

double MenuEntry::get_height(double width) { return menu_entry_definition->get_height(*this, width); }

void MenuEntry::free() {
    // The flag keeps cleanup from running twice when the entry is freed more than once.
    if (freed_) return;
    freed_ = true;
    menu_entry_definition->cleanup(*this);
}

}  // namespace qm
