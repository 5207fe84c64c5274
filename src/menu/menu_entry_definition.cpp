/*
 * The public operations of the entry base wrap its protected hooks. render and get_height apply
 * the four paddings, so a hook draws and measures only its content box. step passes the rectangle
 * on unchanged.
 */
#include "menu/menu_entry_definition.h"

#include <utility>

#include "menu/common_menu_configurations.h"
#include "menu/menu_entry.h"

namespace qm {

MenuEntryDefinition::MenuEntryDefinition(EnabledTest check_enabled_)
    : check_enabled(std::move(check_enabled_)), style(CommonMenuStyle) {}

bool MenuEntryDefinition::is_interactable_type() { return _is_interactable_type_virtual(); }

void MenuEntryDefinition::initialize(MenuEntry& entry) { _initialize_virtual(entry); }

MenuResult MenuEntryDefinition::step(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                                     bool is_active, double x1, double y1, double x2) {
    return _step_virtual(entry, controller, mouse_x, mouse_y, is_active, x1, y1, x2);
}

void MenuEntryDefinition::render(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                                 bool is_active, double x1, double y1, double x2) {
    x1 += _padding_left;
    // The bottom padding is not applied here, because the hook draws downward from y1; it counts
    // only in get_height. With paddings 4, 2, 4, 3 and a hook height of 20, the height is 25, and
    // the rectangle 10 to 200 at y 50 reaches the hook as 14 to 196 at y 52.
    x2 -= _padding_right;
    y1 += _padding_top;
    _render_virtual(entry, controller, mouse_x, mouse_y, is_active, x1, y1, x2);
}

double MenuEntryDefinition::get_height(MenuEntry& entry, double width) {
    return _padding_top + _padding_bot + _get_height_virtual(entry, width);
}

void MenuEntryDefinition::cleanup(MenuEntry& entry) { _cleanup_virtual(entry); }

MenuEntryDefinition& MenuEntryDefinition::set_paddings(double left, double top, double right, double bot) {
    _padding_left = left;
    _padding_top = top;
    _padding_right = right;
    _padding_bot = bot;
    return *this;
}

std::unique_ptr<MenuEntry> MenuEntryDefinition::create_instance(Menu* menu) {
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns this definition.
    return std::make_unique<MenuEntry>(shared_from_this(), menu);
}

bool MenuEntryDefinition::is_enabled() { return !check_enabled || check_enabled(); }

}  // namespace qm
