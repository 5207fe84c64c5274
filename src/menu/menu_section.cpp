#include "menu/menu_section.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/maths.h"
#include "menu/menu.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_misc.h"

namespace qm {

namespace {

// Width of the scroll bar column at the right edge, and the keyboard follow's margin above and below an entry.
constexpr double kScrollBarWidth = 12;
constexpr double kFollowMargin = 20;
constexpr double kWheelStep = 50;

}  // namespace

_MenuSection::_MenuSection(Menu* menu_, bool interactive_, const std::vector<MenuEntryDefinitionRef>& definitions)
    : menu(menu_), interactive(interactive_) {
    entries.reserve(definitions.size());
    for (const auto& definition : definitions) {
        entries.push_back(definition->create_instance(menu));
        entry_rects.emplace_back(0, 0, 0, 0);
    }
}

_MenuSection::~_MenuSection() { free(); }

double _MenuSection::entry_drawn_width(double section_width) const {
    // The bar's column is kept free whether or not the bar shows; each row keeps 5 pixels free on either side.
    return engine::round(section_width - (scroll_bar_x2 - scroll_bar_x1) - 10) - 10;
}

double _MenuSection::get_content_height(double width) {
    // Heights are measured at the width the entries are drawn in, so a text that wraps in the drawn width is
    // counted with all its lines.
    const double drawn_width = entry_drawn_width(width);
    double total = 0;
    for (auto& entry : entries) total += entry->get_height(drawn_width);
    return total;
}

bool _MenuSection::set_active_entry(int index) {
    if (!valid_index(index)) return false;
    active_entry_index = index;
    return true;
}

bool _MenuSection::interactable(int index) const {
    return entries[index]->menu_entry_definition->is_interactable_type();
}

int _MenuSection::first_interactable_from(int start, int direction) const {
    for (int i = start; valid_index(i); i += direction)
        if (interactable(i)) return i;
    return -1;
}

void _MenuSection::step_scroll_bar(double x2, double y1, double content_height) {
    // A content height of 0 or less never shows a bar, so the divisions below always have a positive divisor.
    scroll_bar_visible = content_height > surface_height && content_height > 0;
    if (!scroll_bar_visible) return;
    const double fraction = surface_height / content_height;
    scroll_bar_x1 = engine::round(x2 - kScrollBarWidth);
    scroll_bar_x2 = engine::round(x2);
    scroll_bar_y1 = engine::round(y1);
    scroll_bar_y2 = engine::round(scroll_bar_y1 + surface_height * fraction);
    const double position = engine::clamp(-animated_draw_offset_y * fraction, 0,
                                          surface_height - (scroll_bar_y2 - scroll_bar_y1) - 2);
    scroll_bar_y1 += engine::round(position);
    scroll_bar_y2 += engine::round(position);
}

bool _MenuSection::entry_contains(int index, double mouse_x, double mouse_y) const {
    const Rect& r = entry_rects[index];
    return engine::point_in_rectangle(mouse_x - animated_draw_offset_x, mouse_y - animated_draw_offset_y, r.x1, r.y1,
                                      r.x2, r.y2);
}

void _MenuSection::activate_entry_under(double mouse_x, double mouse_y) {
    if (!engine::point_in_rectangle(mouse_x, mouse_y, 0, 0, surface_width, surface_height)) return;
    for (int i = 0; i < static_cast<int>(entry_rects.size()); ++i) {
        if (!interactable(i) || !entry_contains(i, mouse_x, mouse_y)) continue;
        active_entry_index = i;
        return;
    }
}

void _MenuSection::step_hover(double mouse_x, double mouse_y, bool mouse_enabled, bool keyboard_enabled) {
    const bool inside = engine::point_in_rectangle(mouse_x, mouse_y, 0, 0, surface_width, surface_height);
    if (mouse_enabled && inside) {
        const bool moved = mouse_x != mouse_previous_x || mouse_y != mouse_previous_y;
        if (moved) {
            activate_entry_under(mouse_x, mouse_y);
        } else if (valid_index(active_entry_index) && !entry_contains(active_entry_index, mouse_x, mouse_y)) {
            active_entry_index = -1;
        }
    } else if (!keyboard_enabled) {
        active_entry_index = -1;
    }
    mouse_previous_x = mouse_x;
    mouse_previous_y = mouse_y;
}

void _MenuSection::step_keyboard(MenuController& controller, double content_height) {
    bool moved = false;
    if (controller.check_pressed(MENU_INPUT_DOWN) || controller.check_repeated(MENU_INPUT_DOWN)) {
        const int next = first_interactable_from(active_entry_index + 1, 1);
        if (next >= 0) moved = set_active_entry(next);
    }
    if (controller.check_pressed(MENU_INPUT_UP) || controller.check_repeated(MENU_INPUT_UP)) {
        // From -1 there is nothing above.
        const int previous = active_entry_index < 0 ? -1 : first_interactable_from(active_entry_index - 1, -1);
        if (previous >= 0) moved = set_active_entry(previous);
    }
    if (!moved) return;
    const Rect& rect = entry_rects[active_entry_index];
    const double lower = std::min(0.0, kFollowMargin - rect.y1);
    const double upper = std::max(surface_height - content_height, surface_height - rect.y2 - kFollowMargin);
    draw_offset_y = engine::clamp(draw_offset_y, lower, upper);
}

MenuResult _MenuSection::step(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1,
                              double x2, double y2) {
    mouse_x -= x1;
    mouse_y -= y1;
    x1 = engine::round(x1);
    y1 = engine::round(y1);
    x2 = engine::round(x2);
    y2 = engine::round(y2);

    if (interactive && !valid_index(active_entry_index)) {
        const int first = first_interactable_from(0, 1);
        if (first >= 0) active_entry_index = first;
    }
    const bool was_captured = last_active_entry_return_value == MENU_RESULT_CAPTURED;
    last_active_entry_return_value = MENU_RESULT_NONE;

    surface_width = engine::round(x2 - x1);
    const double content_height = get_content_height(surface_width);
    surface_height = engine::round(y2 - y1);

    step_scroll_bar(x2, y1, content_height);

    draw_offset_x = __menu_clamp_lerp(draw_offset_x, 0, surface_width, 0.5);
    draw_offset_y = __menu_clamp_lerp(draw_offset_y, -std::max(0.0, content_height - surface_height), 0, 0.5);
    animated_draw_offset_x += (draw_offset_x - animated_draw_offset_x) * 0.5;
    animated_draw_offset_y += (draw_offset_y - animated_draw_offset_y) * 0.5;

    const double drawn_width = entry_drawn_width(surface_width);
    double y = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double h = std::floor(entries[i]->get_height(drawn_width));
        entry_rects[i] = Rect(5, y, 5 + drawn_width, y + h);
        y += h;
    }

    // A press goes to the entry under the pointer, whether it is released in this frame or a later one, even
    // when the pointer reached the entry in this frame too, as slow frames latch the move and the press together;
    // an entry holding the mouse keeps it.
    if (interactive && !was_captured && controller.is_mouse_enabled() &&
        engine::mouse_check_button_pressed(MENU_MOUSE_LEFT))
        activate_entry_under(mouse_x, mouse_y);

    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const Rect& rect = entry_rects[i];
        const double left = std::floor(animated_draw_offset_x + rect.x1);
        const double right = std::floor(left + rect.get_width());
        const double top = std::floor(animated_draw_offset_y + rect.y1);
        if (i == active_entry_index)
            last_active_entry_return_value =
                entries[i]->step(controller, mouse_x, mouse_y, interactive, left, top, right);
        else
            entries[i]->step(controller, mouse_x, mouse_y, false, left, top, right);
        // The entry's callback closed the menu: its entries are freed once the menu's step returns.
        if (menu && menu->is_freed()) return last_active_entry_return_value;
    }

    if (last_active_entry_return_value != MENU_RESULT_NONE) return last_active_entry_return_value;
    if (!interactive) return MENU_RESULT_NONE;

    const bool keyboard_enabled = controller.is_keyboard_enabled();
    const bool mouse_enabled = controller.is_mouse_enabled();
    if (content_height > surface_height && mouse_enabled) {
        if (engine::mouse_wheel_down()) draw_offset_y -= kWheelStep;
        if (engine::mouse_wheel_up()) draw_offset_y += kWheelStep;
    }
    step_hover(mouse_x, mouse_y, mouse_enabled, keyboard_enabled);
    if (keyboard_enabled) step_keyboard(controller, content_height);
    return MENU_RESULT_NONE;
}

}  // namespace qm
