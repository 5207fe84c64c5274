/*
 * Draws the trial's time bar on the GUI layer: the frame sprite stretched over a box centred
 * across the GUI near its bottom, then, once some time has passed, a fill whose right edge follows
 * the elapsed share, with its upper half drawn over in the highlight colour.
 */
#include "hud/obj_trial_time_hud.h"

#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "geometry/draw_helpers.h"
#include "trial/obj_trial.h"

namespace qm {

void obj_trial_time_hud::on_draw_gui() {
    // The host goes with its trial, so the trial is there whenever this draws; nothing to show otherwise.
    const auto t = engine::instance_get_as<obj_trial>(trial);
    if (!t) return;
    const double w = engine::display_get_gui_width();
    const double h = engine::display_get_gui_height();
    // Example: a 1920-wide GUI gives x1 = 560 and x2 = 1360, and the box's bottom edge sits 20
    // pixels above the bottom of the GUI.
    double x1 = engine::round(w / 2 - 800.0 / 2);
    double y1 = engine::round(h - 20 - 40);
    double x2 = engine::round(x1 + 800);
    double y2 = engine::round(y1 + 40);
    // The scale factors stretch the sprite to exactly the size of the box, whatever the sprite's
    // own size.
    engine::draw_sprite_ext(kTimeBarFrameSprite, 0, x1, y1, (x2 - x1) / engine::sprite_get_width(kTimeBarFrameSprite),
                            (y2 - y1) / engine::sprite_get_height(kTimeBarFrameSprite), 0, engine::c_white, 1);

    const double elapsed = engine::clamp(t->ticker.spent_ticks / t->max_ticks, 0, 1);
    // Before the first spent tick the frame stays empty.
    if (!engine::gt(elapsed, 0)) return;
    // The fill sits 5 pixels inside the frame on every side. In the example, at elapsed 0.5 its
    // right edge is lerp(565, 1355, 0.5) = 960.
    x1 += 5;
    y1 += 5;
    x2 -= 5;
    y2 -= 5;
    const double fill_right = engine::lerp(x1, x2, elapsed);
    render_rectangle(x1, y1, fill_right, y2, kTimeBarFillColour, 1, false);
    render_rectangle(x1, y1, fill_right, engine::lerp(y1, y2, 0.5), kTimeBarHighlightColour, 1, false);
}

}  // namespace qm
