/*
 * Implements the push button's input and drawing. In each step, the button works out hover over
 * the whole row and tracks the left-button hold in is_clicked_down. It fires on a release that
 * follows a hold, or on the space key. Firing plays a sound and returns the callback's result.
 * Render reads is_clicked_down and is_hovered from the latest step to choose the frame sprite, the
 * label colour and the pressed offset.
 */
#include "menu/menu_entry_definition_button.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/input.h"
#include "engine/maths.h"
#include "geometry/draw_helpers.h"
#include "presentation/sfx.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"

namespace qm {

_MenuEntryDefinitionButton::_MenuEntryDefinitionButton(std::string label_, MenuCallback callback_,
                                                       EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)), label(std::move(label_)), callback(std::move(callback_)) {
    // Built once here; drawn_width and render both measure this element.
    label_scribble = __menu_make_label_element(label, style->font_name, 1, 1);
}

double _MenuEntryDefinitionButton::drawn_width() const {
    // A label 180 wide gives ceil(180) + 2 * 16 = 212, which beats 200; a label 100 wide gives
    // 132, so the frame stays 200.
    return std::max(button_width, std::ceil(label_scribble->get_width()) + 2 * label_margin);
}

MenuResult _MenuEntryDefinitionButton::fire() {
    sfx_ui_play(sound_fire);
    // Without a callback the fire sound still plays and the result is MENU_RESULT_NONE.
    return callback ? callback() : MENU_RESULT_NONE;
}

MenuResult _MenuEntryDefinitionButton::_step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x,
                                                     double mouse_y, bool is_active, double x1, double y1,
                                                     double x2) {
    const bool enabled = is_enabled();
    // Reset in every step, so an inactive or disabled button never renders as hovered.
    is_hovered = false;
    if (is_active && enabled) {
        // The whole width of the row counts, not only the drawn button.
        if (engine::point_in_rectangle(mouse_x, mouse_y, x1, y1, x2, y1 + _get_height_virtual(entry, x2 - x1))) {
            is_hovered = true;
            controller.set_cursor(MENU_CURSOR_POINTER);
            if (engine::mouse_check_button(MENU_MOUSE_LEFT)) {
                // The press sound plays only on the step where the hold begins over the row.
                if (!is_clicked_down) sfx_ui_play(sound_press);
                is_clicked_down = true;
            } else if (engine::mouse_check_button_released(MENU_MOUSE_LEFT) && is_clicked_down) {
                is_clicked_down = false;
                return fire();
            } else {
                is_clicked_down = false;
            }
        }
    } else if (!engine::mouse_check_button(MENU_MOUSE_LEFT)) {
        // While inactive or disabled, the down state lasts as long as the left button is held.
        is_clicked_down = false;
    }
    // The space key does not need the entry to be active, but it is ignored while a mouse hold
    // keeps the button down.
    if (!is_clicked_down && enabled && engine::keyboard_check_pressed(engine::vk_space)) {
        // Cleared, so that no entry stepped later in this frame sees the press.
        engine::keyboard_clear(engine::vk_space);
        return fire();
    }
    return MENU_RESULT_NONE;
}

void _MenuEntryDefinitionButton::_render_virtual(MenuEntry& entry, MenuController&, double, double, bool,
                                                 double x1, double y1, double x2) {
    const bool enabled = is_enabled();
    // One of four frame sprites, chosen by pressed state and by enabled state.
    const int sprite = is_clicked_down ? (enabled ? sprite_down : sprite_down_disabled)
                                       : (enabled ? sprite_up : sprite_up_disabled);
    const double h = _get_height_virtual(entry, x2 - x1);
    const double width = drawn_width();
    // With x1 = 100, x2 = 500 and width 200, left is 200 and right is 400.
    const double left = engine::round((x1 + x2) / 2 - width / 2);
    double top = y1;
    const double right = engine::round(left + width);
    const double bottom = y1 + h;
    // Only the top moves down, so the pressed frame is 4 pixels shorter; the label follows the
    // top.
    if (is_clicked_down) top += pressed_shift;
    const double alpha = enabled ? 1 : disabled_alpha;
    draw_nine_slice(sprite, 0, left, top, right, bottom, 0, MENU_ENTRY_COLOUR_WHITE, alpha);

    label_scribble->blend(is_hovered ? colour_label_hovered : colour_label, alpha);
    label_scribble->draw(__menu_round_mean(left, right), engine::round(top + label_offset_y));

    if (enabled && __menu_config_flag(&GameConfigurations::show_keyboard_prompts)) {
        // Made on the first draw that shows the prompt and kept after that.
        if (!prompt_scribble_) prompt_scribble_ = std::make_shared<engine::TextElement>("SPACE");
        prompt_scribble_->starting_format(FontJosefinSansSmallBold, colour_prompt).align(1, 0);
        prompt_scribble_->draw(__menu_round_mean(left, right), engine::round(bottom - 2));
    }
}

}  // namespace qm
