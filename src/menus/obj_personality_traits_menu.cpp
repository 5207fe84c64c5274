/*
 * Runs the personality-traits window: a panel on the right of the GUI that slides in, steps and
 * renders the traits menu, and slides out once Play closes it. initialize builds the menu
 * definition and instance with a Play handler that reaches the window through a weak pointer.
 * play_pressed hands the traits record to the done callback once and freezes the menu. While
 * frozen, the draw event renders the menu once into a sprite and shows that sprite instead. The
 * step event also toggles an instructions popup from the info icon and, when the debug trait
 * report is on, pushes the edited traits to every human player.
 */
#include "menus/obj_personality_traits_menu.h"

#include <cmath>

#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/text/text_element.h"
#include "geometry/draw_helpers.h"
#include "humans/traits_report.h"
#include "menu/common_menu_configurations.h"
#include "menus/create_popup_menu.h"
#include "menus/instructions_menu.h"
#include "menus/obj_popup_menu.h"
#include "menus/personality_traits_menu.h"
#include "menus/trait_menu_table.h"
#include "presentation/obj_cursor.h"
#include "presentation/sfx.h"
#include "startup/build_flags.h"
#include "startup/debug_settings.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"
#include "trial/trial_entities.h"
#include "util/instance_helpers.h"

namespace qm {

namespace {

// The window's box in GUI pixels; the menu rectangle is the box less one padding.
constexpr double kBoxWidth = 400;
constexpr double kBoxHeight = 600;
// Blend colour for sprite draws; white leaves the sprites' own colours unchanged.
constexpr int kWhite = 0xFFFFFF;
// The trait report's dark box reaches this far around its text.
constexpr double kReportMargin = 10;

// A negative game speed skips the slide animations: the window snaps into place and is destroyed
// at once when closing. Without Configs the speed counts as finite.
bool infinite_speed() { return Configs && engine::lt(Configs->game_speed, 0); }

// Both noone and an instance that has already been destroyed count as no popup.
bool popup_exists(engine::InstanceId id) { return id != engine::noone && engine::instance_exists(id); }

}  // namespace

// Resets every field; step and draw do nothing until initialize sets initialized.
void obj_personality_traits_menu::on_create() {
    engine::Instance::on_create();
    menu.reset();
    menu_definition.reset();
    done_callback = nullptr;
    traits.reset();
    done_callback_called = false;
    menu_mouse_x = menu_mouse_y = 0;
    menu_x1 = menu_y1 = menu_x2 = menu_y2 = 0;
    // At offset 1 the window is pushed one menu width plus 100 pixels to the right, off its place;
    // the step eases the offset to 0, so the window slides in.
    animated_relative_offset_x = 1;
    initialized = false;
    padding = 10;
    closing = false;
    info_x1 = info_y1 = info_x2 = info_y2 = 0;
    info_hovered = false;
    info_menu = engine::noone;
    frozen = false;
    // -1 marks that no frozen snapshot sprite has been made yet.
    frozen_sprite = -1;
}

// Call once, after creation, while the instance is owned by a shared pointer, since
// shared_from_this needs that.
void obj_personality_traits_menu::initialize(std::shared_ptr<PersonalityTraits> traits_record,
                                             const std::string& menu_header_text, DoneCallback callback) {
    traits = std::move(traits_record);
    done_callback = std::move(callback);
    // The Play handler reaches the window through a weak reference, as a handler bound to its id would.
    std::weak_ptr<obj_personality_traits_menu> window =
        std::static_pointer_cast<obj_personality_traits_menu>(shared_from_this());
    // If the window is gone when Play is pressed, the lock fails and the press does nothing.
    menu_definition = make_personality_traits_menu(traits, menu_header_text, [window] {
        if (const auto w = window.lock()) w->play_pressed();
    });
    menu = menu_definition->create_instance();
    initialized = true;
    sfx_ui_play(snd_ui_info);
}

void obj_personality_traits_menu::play_pressed() {
    // With the leave-open setting the window stays on screen, but it is still frozen below.
    if (!(Configs && Configs->leave_traits_menu_open_when_playing)) closing = true;
    // Repeated presses call the done callback only once.
    if (!done_callback_called) {
        done_callback_called = true;
        // The caller's continuations (the trial starting) run inside this call.
        if (done_callback) done_callback(traits);
    }
    // Freezing stops the menu stepping and switches drawing to the snapshot sprite.
    frozen = true;
}

// The report needs a debug build and the debug setting turned on; a null Debugs hides it.
bool obj_personality_traits_menu::trait_report_shown() const {
    return DEBUG_MODE && Debugs && Debugs->show_trait_data;
}

void obj_personality_traits_menu::on_step() {
    engine::Instance::on_step();
    if (!initialized) return;

    menu_mouse_x = engine::device_mouse_x_to_gui(0);
    menu_mouse_y = engine::device_mouse_y_to_gui(0);
    const double gw = engine::display_get_gui_width();
    const double gh = engine::display_get_gui_height();
    // Example with a 1920-wide GUI and padding 10: x1 = round(1920 - 75 - 400 + 10) = 1455, and x2
    // = round(1455 + 400 - 10) = 1845.
    menu_x1 = engine::round(gw - 75 - kBoxWidth + padding);
    // With the report shown, the window sits near the top to leave room below it; otherwise it is
    // centred 100 pixels above the middle (a 1080-high GUI gives y1 = 540 - 300 - 100 + 10 = 150).
    menu_y1 = trait_report_shown() ? engine::round(10 + padding)
                                   : engine::round(gh / 2 - kBoxHeight / 2 - 100 + padding);
    menu_x2 = engine::round(menu_x1 + kBoxWidth - padding);
    menu_y2 = engine::round(menu_y1 + kBoxHeight - padding);

    // A closing or frozen window takes no menu input.
    if (!closing && !frozen) {
        // Held: Play's continuations run inside this step and may end the window.
        if (const std::shared_ptr<Menu> held = menu)
            held->step(*CommonMenuController, menu_mouse_x, menu_mouse_y, menu_x1, menu_y1, menu_x2, menu_y2);
        // Play's handler may have destroyed this instance during the step; nothing more may run on
        // it then.
        if (!exists()) return;
    }

    if (infinite_speed()) {
        animated_relative_offset_x = 0;
        if (closing) {
            engine::instance_destroy(*this);
            return;
        }
    } else if (closing) {
        // Slides out by a quarter of the remaining distance each step (0, 0.25, 0.4375, ...); the
        // gap is 0.75^n, first below 0.1 after nine steps from 0.
        animated_relative_offset_x += (1 - animated_relative_offset_x) * 0.25;
        if (engine::lt(std::abs(animated_relative_offset_x - 1), 0.1)) {
            engine::instance_destroy(*this);
            return;
        }
    } else {
        // Slides in the same way toward 0, without ever reaching it exactly.
        animated_relative_offset_x += (0 - animated_relative_offset_x) * 0.25;
    }

    // The icon's box is kept in unslid coordinates, 30 pixels in from the menu's right edge and 10
    // below its top; the draw adds the slide offset.
    const double iw = engine::sprite_get_width(spr_info_icon);
    const double ih = engine::sprite_get_height(spr_info_icon);
    info_x1 = menu_x2 - 30 - iw;
    info_y1 = menu_y1 + 10;
    info_x2 = info_x1 + iw;
    info_y2 = info_y1 + ih;

    // There is no hover while closing, so the icon cannot be clicked during the slide-out.
    info_hovered = !closing && engine::point_in_rectangle(engine::device_mouse_x_to_gui(0),
                                                          engine::device_mouse_y_to_gui(0), info_x1, info_y1,
                                                          info_x2, info_y2);
    if (info_hovered) {
        cursor_set(engine::cr_handpoint);
        if (engine::mouse_check_button_pressed(engine::mb_left)) {
            // A click toggles the popup: an open one is destroyed and info_menu takes the id that
            // destroy_instance returns; otherwise a new popup 750 pixels wide is made.
            if (popup_exists(info_menu)) {
                info_menu = static_cast<engine::InstanceId>(destroy_instance(static_cast<double>(info_menu)));
            } else {
                auto popup = create_popup_menu(make_instructions_menu(), 750);
                // The instructions describe the traits the menu offers; fixed ones hold their single value.
                if (traits) set_fixed_traits(*traits);
                popup->halign = 0;
                popup->valign = 1;
                info_menu = popup->id();
            }
        }
    }

    // A closing window tells its open instructions popup to close too.
    if (closing && popup_exists(info_menu))
        if (auto popup = engine::instance_get_as<obj_popup_menu>(info_menu)) popup->closing = true;

    // Every frame each human player is handed the current traits, so slider changes reach the
    // running trial straight away.
    if (trait_report_shown() && traits) {
        const int count = engine::instance_number(engine::obj::obj_human_player);
        for (int i = 0; i < count; ++i) {
            const auto human = engine::instance_get(engine::instance_find(engine::obj::obj_human_player, i));
            // Instances that are not trait receivers are skipped.
            if (auto* receiver = dynamic_cast<TrialTraitsReceiver*>(human.get())) receiver->set_traits(*traits);
        }
    }
}

void obj_personality_traits_menu::on_draw_gui() {
    engine::Instance::on_draw_gui();
    if (!initialized) return;
    engine::draw_set_alpha(1);
    // Example: a 390-wide menu at offset 1 is drawn 490 pixels right of its place; at 0 it sits in
    // place.
    const double off = animated_relative_offset_x * ((menu_x2 - menu_x1) + 100);
    const double x1 = menu_x1 + off;
    const double y1 = menu_y1;
    const double x2 = menu_x2 + off;
    const double y2 = menu_y2;

    // The panel is drawn one padding up and left of the menu rectangle.
    draw_nine_slice(spr_menu_panel, 0, x1 - padding, y1 - padding, x2 - padding, y2 - padding, 0, kWhite, 1);

    // The local copy keeps the menu alive for the whole of this draw.
    const std::shared_ptr<Menu> held = menu;
    if (!frozen) {
        if (held) held->render(*CommonMenuController, menu_mouse_x, menu_mouse_y, x1, y1, x2, y2);
    } else {
        // The menu as it was at the press, taken once; a surface that cannot be made is tried again next frame.
        if (!engine::sprite_exists(frozen_sprite) && held) {
            // The snapshot is the size of the menu rectangle and is drawn at the slid position
            // below.
            const int w = static_cast<int>(menu_x2 - menu_x1);
            const int h = static_cast<int>(menu_y2 - menu_y1);
            const int surface = engine::surface_create(w, h);
            if (engine::surface_exists(surface)) {
                engine::surface_set_target(surface);
                // Stepped and rendered with the surface's own rectangle from 0,0, so the menu
                // lands inside the surface.
                held->step(*CommonMenuController, menu_mouse_x, menu_mouse_y, 0, 0, w, h);
                held->render(*CommonMenuController, menu_mouse_x, menu_mouse_y, 0, 0, w, h);
                engine::surface_reset_target();
                frozen_sprite = engine::sprite_create_from_surface(surface, 0, 0, w, h, false, false, 0, 0);
                // The surface is freed once it has been copied into the sprite; the sprite itself
                // is deleted in clean-up.
                engine::surface_free(surface);
            }
        }
        if (engine::sprite_exists(frozen_sprite))
            engine::draw_sprite_ext(frozen_sprite, 0, x1, y1, 1, 1, 0, kWhite, 1);
    }

    // The icon slides with the window and is drawn at half opacity unless hovered.
    engine::draw_sprite_ext(spr_info_icon, 0, info_x1 + off, info_y1, 1, 1, 0, kWhite, info_hovered ? 1 : 0.5);

    if (trait_report_shown() && traits) {
        engine::TextElement element(personality_traits_print_data(*traits));
        element.starting_format(FontConsoleSmall, 0xDDDDDD).align(0, 0);
        const Point origin = trait_report_origin(element.get_width(), element.get_height());
        const double tx = origin.x, ty = origin.y;
        // A dark box at 75 percent opacity reaches 10 pixels past the text on every side, so the
        // report stays readable over the game.
        render_rectangle(element.get_left(tx) - kReportMargin, element.get_top(ty) - kReportMargin,
                         element.get_right(tx) + kReportMargin, element.get_bottom(ty) + kReportMargin, 0x222222,
                         0.75, false);
        element.draw(tx, ty);
    }
}

// Example on a 900-high GUI with the report shown: menu_y1 = 20 and menu_y2 = 610, so below.y =
// 615; a 300-high text needs 615 + 300 + 10 = 925 > 900, so the report moves left of the window.
obj_personality_traits_menu::Point obj_personality_traits_menu::trait_report_origin(double text_width,
                                                                                     double text_height) const {
    const Point below{menu_x1 - 62, menu_y2 + 5};
    // Hung below the window, the whole report does not fit a 900-pixel screen: where it would run past the bottom
    // edge, it stands left of the window instead, level with the panel's top, so all of it reads.
    if (below.y + text_height + kReportMargin <= engine::display_get_gui_height()) return below;
    // The report's box then ends one margin short of the panel's left edge, and its top is level
    // with the panel's top.
    return {menu_x1 - padding - 2 * kReportMargin - text_width, menu_y1 - padding + kReportMargin};
}

// Frees the menu instance, destroys any instructions popup and deletes the frozen sprite, so none
// of them outlives the window.
void obj_personality_traits_menu::on_clean_up() {
    engine::Instance::on_clean_up();
    if (menu) {
        menu->free();
        menu.reset();
    }
    info_menu = static_cast<engine::InstanceId>(destroy_instance(static_cast<double>(info_menu)));
    if (engine::sprite_exists(frozen_sprite)) engine::sprite_delete(frozen_sprite);
    frozen_sprite = -1;
}

}  // namespace qm
