/*
 * Each step recomputes the volume button's rectangle from the GUI size and the sound-off icon,
 * checks whether the GUI mouse lies inside it, and on a left click switches the master gain
 * between 0 and 1. The draw event then shows the on or off icon at that rectangle, opaque when
 * hovered and half transparent otherwise. The rectangle and the hover flag are the state that the
 * step hands to drawing, so drawing uses the previous step's values.
 */
#include "startup/main_hud.h"

#include "engine/audio/audio.h"
#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"

namespace qm {

// The default sets the engine's cursor directly, so the button works before anything replaces this
// hook.
std::function<void(int)> volume_button_cursor_set = [](int cursor) { engine::cursor_set(cursor); };

void obj_main_hud::on_create() {
    volume_x1 = volume_y1 = volume_x2 = volume_y2 = 0;
    volume_hovered = false;
}

void obj_main_hud::on_step() {
    const double w = engine::display_get_gui_width();
    const double h = engine::display_get_gui_height();
    // Both icons are hit-tested with the sound-off icon's size.
    const double sw = engine::sprite_get_width(spr_sound_off);
    const double sh = engine::sprite_get_height(spr_sound_off);
    // Example: a 1280-wide GUI and a 64-wide icon give x1 = 1280 - 30 - 64 = 1186 and x2 = 1250.
    volume_x1 = w - kVolumeButtonMargin - sw;
    volume_y1 = h - kVolumeButtonMargin - sh;
    volume_x2 = volume_x1 + sw;
    volume_y2 = volume_y1 + sh;

    const double mx = engine::device_mouse_x_to_gui(0);
    const double my = engine::device_mouse_y_to_gui(0);
    volume_hovered = engine::le(volume_x1, mx) && engine::le(mx, volume_x2) && engine::le(volume_y1, my) &&
                     engine::le(my, volume_y2);
    if (!volume_hovered) return;

    volume_button_cursor_set(engine::cr_handpoint);
    if (engine::mouse_check_button_pressed(engine::mb_left)) {
        // A muted program comes back at full gain, not at any earlier level.
        engine::audio_set_master_gain(0, engine::gt(engine::audio_get_master_gain(0), 0) ? 0.0 : 1.0);
    }
}

void obj_main_hud::on_draw_gui_end() {
    const int icon = engine::gt(engine::audio_get_master_gain(0), 0) ? spr_sound_on : spr_sound_off;
    engine::draw_sprite_ext(icon, 0, volume_x1, volume_y1, 1, 1, 0, 0xFFFFFF, volume_hovered ? 1.0 : 0.5);
}

}  // namespace qm
