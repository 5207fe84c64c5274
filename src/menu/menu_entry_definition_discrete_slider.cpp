/*
 * Implements the discrete slider. At construction it sorts the options and makes a numbered prompt
 * for each one. In each step it snaps the external value onto an option, then handles a drag, a
 * click or a digit-key pick, and lays out the track and the handle. It also eases the drawn handle
 * toward its target and works out hover. Render uses the layout, hover and handle fields that the
 * latest step left. option_at runs before that step's layout is redone, so it measures against the
 * previous step's track.
 */
#include "menu/menu_entry_definition_discrete_slider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "engine/maths.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_misc.h"
#include "presentation/sfx.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"
#include "util/array_search.h"
#include "util/platform_names.h"

namespace qm {

namespace {

// Digit keys reach the first nine options.
constexpr int kKeyedOptions = 9;

}  // namespace

_MenuEntryDefinitionDiscreteSlider::_MenuEntryDefinitionDiscreteSlider(
    std::string label_, const std::vector<double>& options_, Getter getter_, Setter setter_, Formatter formatter_,
    KeyboardControlCheck check_has_keyboard_control_, EnabledTest check_enabled_)
    : MenuEntryDefinition(std::move(check_enabled_)),
      label(std::move(label_)),
      options(array_sorted(options_, true)),
      getter(std::move(getter_)),
      setter(std::move(setter_)),
      formatter(std::move(formatter_)),
      check_has_keyboard_control(std::move(check_has_keyboard_control_)) {
    label_scribble = __menu_make_label_element(label, FontJosefinSans, 1, 0);
    // One prompt per option, labelled from 1; the index in the vector matches the option's index.
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto prompt = std::make_shared<engine::TextElement>(std::to_string(i + 1));
        prompt->starting_format(FontJosefinSansSmallBold, colour_prompt).align(1, 0);
        option_prompt_scribbles.push_back(std::move(prompt));
    }
}

double _MenuEntryDefinitionDiscreteSlider::fraction_of(int index) const {
    // One option (or none) has no span to spread over: it sits at the track's left end.
    if (options.size() < 2 || index < 0) return 0;
    // With 5 options, index 2 gives 2 / 4 = 0.5.
    return static_cast<double>(index) / static_cast<double>(options.size() - 1);
}

int _MenuEntryDefinitionDiscreteSlider::option_at(double mouse_x) const {
    const int n = static_cast<int>(options.size());
    // Maps the track from slider_x1 to slider_x2 onto the indices 0 to n - 1. With a track from
    // 100 to 400 and n = 4, a pointer at 260 gives 1.6, which rounds to option 2.
    double position = __menu_normalize_number(mouse_x, slider_x1, slider_x2, 0, n - 1);
    // A track without length maps nothing: the side of the pointer decides.
    if (!std::isfinite(position)) position = mouse_x >= slider_x1 ? n - 1 : 0;
    // Clamping means a pointer beyond either end picks the end option.
    return static_cast<int>(engine::clamp(engine::round(position), 0, n - 1));
}

void _MenuEntryDefinitionDiscreteSlider::pick(int index, bool sounds) {
    // The setter is optional, and its result is discarded.
    if (setter) setter(options[index]);
    // The first pick always sounds, so even a silent digit pick gives feedback once.
    if (sounds || !has_been_interacted_with) sfx_ui_play(sound_pick);
    has_been_interacted_with = true;
}

MenuResult _MenuEntryDefinitionDiscreteSlider::_step_virtual(MenuEntry&, MenuController& controller, double mouse_x,
                                                             double mouse_y, bool is_active, double x1, double y1,
                                                             double x2) {
    has_keyboard_control = check_has_keyboard_control && check_has_keyboard_control(*this);

    // Snap the value read onto the nearest option; of equally near options the first wins.
    const int n = static_cast<int>(options.size());
    // Without a getter the value read is 0.
    double value = getter ? getter() : 0;
    int index = -1;
    double best = 0;
    for (int i = 0; i < n; ++i) {
        const double d = std::abs(options[i] - value);
        // Strictly nearer wins, so ties keep the earlier index: with options 0 and 10 and a value
        // of 5, option 0 is chosen and 0 is written back.
        if (index < 0 || engine::lt(d, best)) {
            best = d;
            index = i;
        }
    }
    // The setter runs only when the value was off every option; with no options the index stays -1
    // and nothing is written.
    if (index >= 0 && !engine::eq(value, options[index])) {
        value = options[index];
        if (setter) setter(value);
    }

    bool click_ended = false;
    // The drag ends when the button is up, the entry becomes inactive or the mouse is disabled.
    if (!(engine::mouse_check_button(MENU_MOUSE_LEFT) && is_active && controller.is_mouse_enabled())) {
        // Released before any step of the drag picked (slow frames): a click, which picks at the pointer, as a
        // drag step would have.
        click_ended = dragging_slider && !drag_has_picked && engine::mouse_check_button_released(MENU_MOUSE_LEFT) &&
                      is_active && controller.is_mouse_enabled();
        dragging_slider = false;
    }

    if (dragging_slider || click_ended) {
        if (dragging_slider) controller.set_cursor(MENU_CURSOR_DRAG);
        if (n > 0) {
            index = option_at(mouse_x);
            // A drag sounds at each move to another option.
            pick(index, !engine::eq(options[index], value));
            drag_has_picked = true;
        }
    } else if (has_keyboard_control) {
        for (int i = 0; i < std::min(n, kKeyedOptions); ++i) {
            const int key = '1' + i;
            // The keypad key comes from get_numpad_key, falling back to numpad0 plus the digit.
            const int pad = get_numpad_key(engine::RValue(i + 1)).value_or(engine::vk_numpad0 + i + 1);
            if (engine::keyboard_check_pressed(key) || engine::keyboard_check_pressed(pad)) {
                // Cleared, so that no entry stepped later in this frame sees the press.
                engine::keyboard_clear(key);
                engine::keyboard_clear(pad);
                index = i;
                // Digit picks are silent, apart from the first pick.
                pick(index, false);
                break;
            }
        }
    }

    // The track is the row's width minus 60, centred. With x1 = 100 and x2 = 500, w is 340,
    // slider_x1 is 130 and slider_x2 is 470.
    const double w = x2 - x1 - track_inset;
    slider_x1 = std::floor(x1 + (x2 - x1) / 2 - w / 2);
    slider_x2 = std::floor(slider_x1 + w);
    slider_y = std::floor(y1 + track_offset_y);
    // With no options the index is -1, which fraction_of maps to the left end.
    handle_x = std::floor(slider_x1 + (w - 1) * fraction_of(index));
    handle_y = std::floor(slider_y - 1);

    if (dragging_slider) {
        // The handle rests on its option near the pointer and leans toward it beyond the dead zone.
        const double d = mouse_x - handle_x;
        // Within 40 pixels of the handle there is no pull; with the pointer 50 to the right the
        // excess is 10, so the handle moves about 3.2 pixels right.
        const double excess = engine::sign(d) * std::max(0.0, std::abs(d) - pull_dead_zone);
        handle_x += engine::sign(excess) * std::sqrt(std::abs(excess));
        handle_x = engine::clamp(handle_x, slider_x1, slider_x2);
        handle_y += drag_sink;
    }

    // The first step starts the animation at its target, so the handle does not slide in from 0.
    if (!animated_handle_x) animated_handle_x = handle_x;
    if (!animated_handle_y) animated_handle_y = handle_y;
    *animated_handle_x += (handle_x - *animated_handle_x) * 0.9;
    *animated_handle_y += (handle_y - *animated_handle_y) * 0.9;

    // Each step closes 75% of the gap to 0.85 while hovered or dragged, and to 0.7 otherwise; from
    // its start of 0, the handle grows in.
    const double target_scale = hovering_slider || dragging_slider ? 0.85 : 0.7;
    animated_handle_scale += (target_scale - animated_handle_scale) * 0.75;

    // Cleared before the return, so while dragging render reads hover from dragging_slider.
    hovering_slider = false;
    if (dragging_slider) return MENU_RESULT_CAPTURED;

    if (is_active && is_enabled()) {
        menu_show_prompt(*this, MENU_INPUT_LEFT, "");
        menu_show_prompt(*this, MENU_INPUT_RIGHT, 3);
        // The hit box reaches 15 pixels past each end of the track, 16 above it and 14 below it.
        if (controller.is_mouse_enabled() &&
            engine::point_in_rectangle(mouse_x, mouse_y, slider_x1 - 15, slider_y - 16, slider_x2 + 15,
                                       slider_y + 14)) {
            hovering_slider = true;
            controller.set_cursor(MENU_CURSOR_POINTER);
            if (engine::mouse_check_button_pressed(MENU_MOUSE_LEFT)) {
                // A press that is still held starts a drag; a press released within the same frame
                // is a click.
                if (engine::mouse_check_button(MENU_MOUSE_LEFT)) {
                    // A held press picks nothing yet: the drag picks from the next step on.
                    dragging_slider = true;
                    drag_has_picked = false;
                } else if (n > 0) {
                    // Pressed and released within this frame: a click on the track picks at the pointer.
                    const int clicked = option_at(mouse_x);
                    pick(clicked, !engine::eq(options[clicked], value));
                }
            }
        }
    }
    return MENU_RESULT_NONE;
}

void _MenuEntryDefinitionDiscreteSlider::_render_virtual(MenuEntry&, MenuController&, double, double, bool,
                                                         double x1, double y1, double x2) {
    const bool enabled = is_enabled();
    label_scribble->blend(hovering_slider || dragging_slider ? colour_label_hovered : colour_label, 1);
    label_scribble->draw(__menu_round_mean(x1, x2), engine::round(y1 + label_offset_y));

    // The triangle sprite is drawn unscaled, while the track sprite is stretched to the track's
    // width.
    if (__menu_config_flag(&GameConfigurations::trait_menu_slider_is_triangle)) {
        engine::draw_sprite_ext(sprite_triangle, 0, slider_x1, slider_y, 1, 1, 0, MENU_ENTRY_COLOUR_WHITE, 1);
    } else {
        engine::draw_sprite_ext(sprite_track, 0, slider_x1, slider_y,
                                (slider_x2 - slider_x1) / engine::sprite_get_width(sprite_track), 1, 0,
                                MENU_ENTRY_COLOUR_WHITE, 1);
    }

    const bool show_prompts =
        __menu_config_flag(&GameConfigurations::show_keyboard_prompts) && has_keyboard_control && enabled;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const double tx = engine::lerp(slider_x1, slider_x2, fraction_of(static_cast<int>(i)));
        const double ty = slider_y - 1;
        engine::draw_sprite_ext(sprite_tick, 0, tx, ty, 0.6, 0.6, 0, colour_tick, 1);
        if (show_prompts) option_prompt_scribbles[i]->draw(tx, ty + 3);
    }

    // The handle stays hidden until the first pick.
    if (has_been_interacted_with && animated_handle_x && animated_handle_y) {
        engine::draw_sprite_ext(enabled ? sprite_handle : sprite_handle_disabled, 0,
                                engine::round(*animated_handle_x), engine::round(*animated_handle_y),
                                animated_handle_scale, animated_handle_scale, 0, MENU_ENTRY_COLOUR_WHITE, 1);
    }

    if (formatter) {
        const std::string text = formatter(getter ? getter() : 0);
        // The text element is rebuilt only when the formatted text changes.
        if (!value_scribble_ || value_scribble_->text() != text)
            value_scribble_ = std::make_shared<engine::TextElement>(text);
        value_scribble_->starting_format(FontJosefinSans, colour_value).align(2, 0);
        // Drawn at the row's top, 2 pixels left of the track's left end.
        value_scribble_->draw(slider_x1 - 2, y1);
    }
}

}  // namespace qm
