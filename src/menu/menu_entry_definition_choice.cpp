/*
 * Implements the choice entry, which shows the current value in a framed box and offers a dropdown
 * of the choices. An open dropdown is stored in dropdown_menu, and its rectangle dX1..dY2 is
 * recomputed at each step from the line's top and right edge; render draws the menu in the
 * rectangle of the latest computation. Step closes the dropdown on an outside left click, a right
 * click, or a BACK or CLOSE result; each item's callback closes it before calling the setter.
 * _choice_menu_create_dropdown builds the menu so that the returned pointer also keeps its
 * definition alive.
 */
#include "menu/menu_entry_definition_choice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/maths.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_misc.h"
#include "menu/menu_shorthands.h"
#include "menu/menu_value_element.h"
#include "util/array_search.h"

namespace qm {

namespace {

// Added to the widest item label to give the dropdown's width.
constexpr double kDropdownExtraWidth = 10;
// The value box is at least this wide, measured leftwards from the line's right edge.
constexpr double kValueBoxMinWidth = 85;
// How far the box edges sit inside the value text's top and bottom, and to the left of its left
// edge.
constexpr double kValueBoxInset = 2;
constexpr double kValueRightPadding = 5;

// A dropdown menu together with the definition it was made from, which must outlive it.
struct Dropdown {
    // Declared before menu, so it is destroyed after the menu that was made from it.
    std::shared_ptr<MenuDefinition> definition;
    std::unique_ptr<Menu> menu;
};

engine::RValue index_of(const std::vector<engine::RValue>& choices, const engine::RValue& value) {
    // Gives -1 as a double when the value is not among the choices.
    return engine::RValue(static_cast<double>(array_first_index_of(choices, value)));
}

}  // namespace

_MenuEntryDefinitionChoice::_MenuEntryDefinitionChoice(std::string label_, MenuGetter getter_, MenuSetter setter_,
                                                       std::vector<engine::RValue> choices_,
                                                       MenuChoiceFormatter formatter_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)),
      label(std::move(label_)),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      choices(std::move(choices_)),
      formatter(std::move(formatter_)) {
    label_scribble = __menu_make_label_element(label, style->font_name, 0, 0);
}

std::shared_ptr<Menu> _choice_menu_create_dropdown(_MenuEntryDefinitionChoice& definition) {
    // The items reach their choice entry weakly: the entry owns the dropdown, not the other way round.
    const std::weak_ptr<_MenuEntryDefinitionChoice> owner =
        std::static_pointer_cast<_MenuEntryDefinitionChoice>(definition.shared_from_this());
    std::vector<MenuEntryDefinitionRef> items;
    items.reserve(definition.choices.size());
    for (const engine::RValue& choice : definition.choices) {
        // Each item captures its own choice by value, so later edits to choices do not change an
        // open dropdown.
        MenuCallback pick = [owner, choice]() -> MenuResult {
            const auto entry_def = owner.lock();
            if (!entry_def) return MENU_RESULT_NONE;
            // The item closes the dropdown before the setter runs; step_dropdown's local copy
            // keeps the menu alive until its step returns.
            entry_def->close_dropdown();
            return entry_def->setter(choice);
        };
        // Item labels are formatted with an empty RValue as the index, whereas the value box
        // passes the real index.
        items.push_back(ME_function("[pin_right]" + definition.formatter(choice, engine::RValue()) + "[/]",
                                    std::move(pick)));
    }
    auto dropdown = std::make_shared<Dropdown>();
    // The items go in the middle of the definition's three entry lists; the other two are empty.
    dropdown->definition = std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{}, std::move(items),
                                                            std::vector<MenuEntryDefinitionRef>{});
    dropdown->menu = dropdown->definition->create_instance();
    // A value that is not among the choices (index -1) leaves no item active.
    dropdown->menu->body->set_active_entry(
        static_cast<int>(array_first_index_of(definition.choices, definition.getter())));
    // Aliasing constructor: the pointer addresses the menu but shares ownership of the whole
    // Dropdown, so the definition lives as long as any copy of the pointer.
    return std::shared_ptr<Menu>(dropdown, dropdown->menu.get());
}

void _MenuEntryDefinitionChoice::close_dropdown() {
    if (!dropdown_menu) return;
    // Freed before the pointer is dropped; a copy held elsewhere still points at the freed menu.
    dropdown_menu->free();
    dropdown_menu.reset();
}

void _MenuEntryDefinitionChoice::place_dropdown(double y1, double x2) {
    double widest = 0;
    // Only function entries count toward the width. If the widest label is 120 and x2 is 500.4,
    // then w is 130, dX1 is floor(370.4) = 370 and dX2 is 501.
    for (const auto& item : dropdown_menu->body->entries) {
        if (auto* function = dynamic_cast<_MenuEntryDefinitionFunction*>(item->menu_entry_definition.get()))
            widest = std::max(widest, function->label_scribble->get_width());
    }
    const double w = kDropdownExtraWidth + widest;
    // The height is whatever the menu needs at that width, so a long list reaches further down.
    const double h = dropdown_menu->get_total_content_height(w);
    dX1 = std::floor(x2 - w);
    dY1 = std::floor(y1);
    dX2 = std::ceil(x2);
    dY2 = std::ceil(y1 + h);
}

MenuResult _MenuEntryDefinitionChoice::step_dropdown(MenuController& controller, double mouse_x, double mouse_y) {
    // Held here so that a pick closing the dropdown inside this call does not destroy it under the call.
    const std::shared_ptr<Menu> dropdown = dropdown_menu;
    return dropdown->step(controller, mouse_x, mouse_y, dX1, dY1, dX2, dY2);
}

MenuResult _MenuEntryDefinitionChoice::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                     double mouse_y, bool is_active, double x1, double y1,
                                                     double x2) {
    // Closing by the mouse is tested whether or not the entry is active.
    if (dropdown_menu) {
        // Recomputed at every step so the dropdown follows the line if it moves.
        place_dropdown(y1, x2);
        if (controller.is_mouse_enabled()) {
            const bool left_outside =
                engine::mouse_check_button_pressed(engine::mb_left) &&
                !engine::point_in_rectangle(mouse_x, mouse_y, dX1, dY1, dX2, dY2);
            // A right click anywhere closes it; a left click closes it only outside the rectangle.
            if (left_outside || engine::mouse_check_button_pressed(engine::mb_right)) close_dropdown();
        }
    }
    // An inactive entry's dropdown, if still open, is drawn but not stepped.
    if (!is_active) return MENU_RESULT_NONE;

    if (dropdown_menu) {
        const MenuResult r = step_dropdown(controller, mouse_x, mouse_y);
        // Turning NONE into CAPTURED keeps the holding menu from acting on this step's input.
        if (r == MENU_RESULT_NONE) return MENU_RESULT_CAPTURED;
        if (r == MENU_RESULT_BACK || r == MENU_RESULT_CLOSE) {
            // A pick may have closed it already; a CLOSE stops here and never reaches the holding menu.
            close_dropdown();
            return MENU_RESULT_CAPTURED;
        }
        // Any other result is passed up unchanged.
        return r;
    }

    if (!is_enabled()) return MENU_RESULT_NONE;
    const bool hovered =
        controller.is_mouse_enabled() &&
        engine::point_in_rectangle(mouse_x, mouse_y, x1, y1, x2, y1 + _get_height_virtual(entry, x2 - x1));
    if (hovered) controller.set_cursor(MENU_CURSOR_POINTER);
    bool open = false;
    if (controller.is_keyboard_enabled()) {
        // The confirm prompt and the confirm key apply only under a keyboard controller.
        menu_show_prompt(entry, MENU_INPUT_CONFIRM, 4);
        open = controller.check_pressed(MENU_INPUT_CONFIRM);
    }
    if (hovered && engine::mouse_check_button_pressed(engine::mb_left)) open = true;
    if (open) {
        // Drawn in place from this frame on; first stepped in the next step.
        dropdown_menu = _choice_menu_create_dropdown(*this);
        // Placed at once so that this frame's render has a rectangle.
        place_dropdown(y1, x2);
    }
    return MENU_RESULT_NONE;
}

void _MenuEntryDefinitionChoice::_render_virtual(MenuEntry&, MenuController& controller, double mouse_x,
                                                 double mouse_y, bool, double x1, double y1, double x2) {
    const bool enabled = is_enabled();
    const int label_colour = enabled ? style->label_color : style->disabled_color;
    const int value_colour = enabled ? style->value_color : style->disabled_color;
    const int frame = style->colorDullLightBrown;
    const int fill = style->colorBlack;

    label_scribble->starting_format(style->font_name, label_colour).align(0, 0);
    label_scribble->draw(x1, y1);

    if (dropdown_menu) {
        // The frame colour, then the fill colour 1 pixel inside it, leave a 1-pixel border around
        // the menu.
        engine::draw_rectangle_colour(dX1, dY1, dX2, dY2, frame, frame, frame, frame, false);
        engine::draw_rectangle_colour(dX1 + 1, dY1 + 1, dX2 - 1, dY2 - 1, fill, fill, fill, fill, false);
        dropdown_menu->render(controller, mouse_x, mouse_y, dX1, dY1, dX2, dY2);
        // While the dropdown is open, the value box is not drawn.
        return;
    }

    const engine::RValue value = getter();
    // The formatter receives the value and its index, which is -1 for a value outside the list.
    const auto text = __menu_value_element(formatter(value, index_of(choices, value)), style->font_name,
                                           value_colour, 2, kValueRightPadding);
    // With x2 = 500 and the text's left at 440, left is min(415, 438) = 415; with the text's left
    // at 400, left is 398.
    const double left = std::min(x2 - kValueBoxMinWidth, text->get_left(x2) - kValueBoxInset);
    const double top = text->get_top(y1) + kValueBoxInset;
    const double right = x2;
    const double bottom = text->get_bottom(y1) - kValueBoxInset;
    // The frame is drawn 1 pixel outside the box on every side, and the fill covers the box
    // itself.
    engine::draw_rectangle_colour(left - 1, top - 1, right + 1, bottom + 1, frame, frame, frame, frame, false);
    engine::draw_rectangle_colour(left, top, right, bottom, fill, fill, fill, fill, false);
    text->draw(x2, y1);
}

double _MenuEntryDefinitionChoice::_get_height_virtual(MenuEntry&, double) {
    // The line's height comes from the label in the style's font, minus 2.
    label_scribble->starting_format(style->font_name, 0);
    return label_scribble->get_height() - 2;
}

// Cleanup closes any open dropdown.
void _MenuEntryDefinitionChoice::_cleanup_virtual(MenuEntry&) { close_dropdown(); }

}  // namespace qm
