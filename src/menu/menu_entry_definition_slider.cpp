#include "menu/menu_entry_definition_slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/draw.h"
#include "engine/compare.h"
#include "engine/input/input.h"
#include "engine/maths.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_misc.h"
#include "menu/menu_value_element.h"

namespace qm {

namespace {

constexpr double kTrackLength = 150;
// The handle travels one pixel less than the track is long.
constexpr double kHandleTravel = 149;
constexpr double kHandleEase = 0.6;

}  // namespace

_MenuEntryDefinitionSlider::_MenuEntryDefinitionSlider(std::string label_, double min_value_, double max_value_,
                                                       double increment_, MenuGetter getter_, MenuSetter setter_,
                                                       MenuFormatter formatter_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)),
      label(std::move(label_)),
      min_value(min_value_),
      max_value(max_value_),
      increment(increment_),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      formatter(std::move(formatter_)) {
    label_scribble = __menu_make_label_element(label, style->font_name, 0, 0);
}

MenuResult _MenuEntryDefinitionSlider::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                     double mouse_y, bool is_active, double x1, double y1,
                                                     double x2) {
    const double value = getter().to_real();

    // The track of the latest layout maps the pointer onto the bounds.
    const auto set_at_pointer = [&] {
        const double picked = engine::clamp(
            __menu_normalize_number(mouse_x + drag_offset_x, slider_x1, slider_x2, min_value, max_value), min_value,
            max_value);
        setter(engine::RValue(picked));
    };

    // A drag lasts while the button is held on the active entry with the mouse enabled (enabled or not).
    if (!(engine::mouse_check_button(engine::mb_left) && is_active && controller.is_mouse_enabled())) {
        // Released before any step of the drag set a value (slow frames): a click, which sets the value at the
        // pointer, as a drag step would have.
        const bool click_ended = dragging_slider && !drag_has_set &&
                                 engine::mouse_check_button_released(engine::mb_left) && is_active &&
                                 controller.is_mouse_enabled();
        dragging_slider = false;
        if (click_ended) set_at_pointer();
    }
    if (dragging_slider) {
        controller.set_cursor(MENU_CURSOR_DRAG);
        set_at_pointer();
        drag_has_set = true;
    }

    const double h = _get_height_virtual(entry, x2 - x1);
    slider_x1 = std::floor(x2 - kTrackLength);
    slider_x2 = std::floor(slider_x1 + kTrackLength);
    slider_y = std::floor(y1 + h / 2 + 1);
    // During a drag the handle shows the value read at the start of this step; nothing clamps it to the track.
    // Equal bounds leave the handle at the track's left end instead of dividing by zero.
    const double range = max_value - min_value;
    const double fraction = range != 0 ? (value - min_value) / range : 0;
    handle_x = std::floor(slider_x1 + kHandleTravel * fraction);
    handle_y = std::floor(slider_y - 1);

    if (!animated_handle_x) animated_handle_x = handle_x;
    if (!animated_handle_y) animated_handle_y = handle_y;
    *animated_handle_x += (handle_x - *animated_handle_x) * kHandleEase;
    animated_handle_y = handle_y;

    hovering_slider = false;
    if (dragging_slider) return MENU_RESULT_CAPTURED;
    if (!is_active || !is_enabled()) return MENU_RESULT_NONE;

    const bool mouse_on = controller.is_mouse_enabled();
    const bool keys_on = controller.is_keyboard_enabled();
    menu_show_prompt(entry, MENU_INPUT_LEFT, "");
    menu_show_prompt(entry, MENU_INPUT_RIGHT, 3);
    if (mouse_on && engine::point_in_rectangle(mouse_x, mouse_y, slider_x1 - 3, slider_y - 7, slider_x2 + 3,
                                               slider_y + 6)) {
        hovering_slider = true;
        controller.set_cursor(MENU_CURSOR_POINTER);
        if (engine::mouse_check_button_pressed(engine::mb_left)) {
            drag_offset_x = 0;
            if (engine::mouse_check_button(engine::mb_left)) {
                // A held press sets nothing yet: the value follows the pointer from the next step.
                dragging_slider = true;
                drag_has_set = false;
            } else {
                // Pressed and released within this frame: a click on the track sets the value at the pointer.
                set_at_pointer();
                return MENU_RESULT_NONE;
            }
        }
    }
    if (keys_on && !dragging_slider) {
        double delta = 0;
        if (controller.check_pressed(MENU_INPUT_RIGHT) || controller.check_repeated(MENU_INPUT_RIGHT))
            delta = increment;
        else if (controller.check_pressed(MENU_INPUT_LEFT) || controller.check_repeated(MENU_INPUT_LEFT))
            delta = -increment;
        if (engine::ne(delta, 0)) return setter(engine::RValue(engine::clamp(value + delta, min_value, max_value)));
    }
    return MENU_RESULT_NONE;
}

void _MenuEntryDefinitionSlider::_render_virtual(MenuEntry&, MenuController&, double, double, bool, double x1,
                                                 double y1, double) {
    // Drawn from the positions of the latest step; before any step there is nothing to place.
    if (!animated_handle_x || !animated_handle_y) return;
    const bool enabled = is_enabled();
    const int label_colour = enabled ? style->label_color : style->disabled_color;
    const int value_colour = enabled ? style->value_color : style->disabled_color;
    const int track_colour = style->colorDullLightBrown;
    const int outline_colour = style->colorBlack;
    // A value beyond the bounds is drawn at the track's end: past it the handle would cover the value text.
    const double hx = std::clamp(*animated_handle_x, slider_x1, slider_x2 - 1);
    const double hy = *animated_handle_y;

    label_scribble->blend(label_colour, 1).draw(x1, y1);
    engine::draw_line_width_colour(slider_x1, slider_y, slider_x2, slider_y, 2, track_colour, track_colour);
    engine::draw_line_width_colour(slider_x1, slider_y, hx, slider_y, 4, value_colour, value_colour);

    const double hh = hovering_slider || dragging_slider ? 10 : 8;
    const double hw = dragging_slider ? 4 : 2;
    const double top = hy - hh / 2;
    const double bottom = hy + hh / 2 + 1;
    engine::draw_line_width_colour(hx, top - 1, hx, bottom + 1, hw + 2, outline_colour, outline_colour);
    engine::draw_line_width_colour(hx, top, hx, bottom, hw, value_colour, value_colour);

    __menu_value_element(formatter(getter()), style->font_name, value_colour, 2)->draw(slider_x1 - 2, y1);
}

double _MenuEntryDefinitionSlider::_get_height_virtual(MenuEntry&, double) { return label_scribble->get_height() - 2; }

}  // namespace qm
