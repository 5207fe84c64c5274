/*
 * Draws the trial's shadows onto the blurred "Shadows" layer. Rock and foliage shadows are
 * rectangles painted into one cached surface the size of the terrain: notify_statics_changed sets
 * statics_changed, the Step turns that into a redraw request, and the next Draw with a terrain
 * repaints the surface. Creature and food shadows are ellipses drawn straight to the layer every
 * frame, over that surface.
 */
#include "presentation/obj_entity_shadow_renderer.h"

#include "engine/gfx/draw.h"
#include "engine/gfx/fx.h"
#include "engine/gfx/surface.h"
#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "engine/rvalue.h"
#include "geometry/draw_helpers.h"
#include "presentation/obj_foliage.h"
#include "presentation/surface_sizing.h"
#include "trial/obj_trial.h"
#include "util/freeing.h"
#include "world/terrain.h"

namespace qm {

namespace {

constexpr double kFoodRadius = 20;
constexpr double kBlurRadius = 2;

// A number field of an instance read by name; a missing or non-number field counts as `fallback`.
double number_field(const engine::Instance& inst, std::string_view name, double fallback) {
    const engine::RValue v = inst.get_variable(name);
    return v.is_real() ? v.real_value() : fallback;
}

// A moving shadow: a flat ellipse, twice as wide as high, centred at (cx, cy).
void moving_shadow(double cx, double cy, double radius) {
    render_ellipse(cx - radius, cy - radius / 2, cx + radius, cy + radius / 2, engine::c_black,
                   obj_entity_shadow_renderer::kMovingAlpha, false);
}

}  // namespace

// Starts with no surface and a redraw pending, so the first Draw with a terrain paints the static
// shadows.
void obj_entity_shadow_renderer::on_create() {
    static_shadows_surface = -1;
    statics_surface_needs_redraw = true;
    statics_changed = false;
}

void obj_entity_shadow_renderer::on_step() {
    // Handing the change over here means several obstacles made or destroyed in one frame cause a
    // single repaint at the next Draw.
    if (statics_changed) {
        statics_surface_needs_redraw = true;
        statics_changed = false;
    }
    // Hidden in auto-run trials and outside the trial room; the statics flag is still handed over
    // first.
    if (trial_is_auto_run()) {
        visible = false;
        return;
    }
    visible = engine::room_current() == engine::room_trial;
}

void obj_entity_shadow_renderer::on_room_start() {
    // Moves the renderer onto the "Shadows" layer and gives that layer a large blur of radius 2,
    // only when the layer has no effect yet.
    if (trial_is_auto_run()) return;
    if (engine::room_current() != engine::room_trial) return;
    const engine::LayerId shadows = engine::layer_get_id("Shadows");
    if (shadows == engine::no_layer) return;  // a trial room without the layer keeps the renderer where it is
    set_layer(shadows);
    // A layer that already has an effect keeps it.
    if (engine::layer_get_fx(shadows) != -1) return;
    engine::layer_clear_fx(shadows);
    const int fx = engine::fx_create("_filter_large_blur");
    // If the effect cannot be made the layer stays unblurred, but the renderer has already moved
    // onto it.
    if (fx == -1) return;
    engine::fx_set_single_layer(fx, true);
    engine::fx_set_parameter(fx, "g_Radius", kBlurRadius);
    engine::layer_set_fx(shadows, fx);
}

void obj_entity_shadow_renderer::on_draw() {
    // A surface lost by the graphics device is repainted even without a change in the obstacles.
    const bool wanted = statics_surface_needs_redraw || !engine::surface_exists(static_shadows_surface);
    // Without a trial terrain the flag stays set, so the repaint waits for a later frame.
    if (wanted && trial_exists() && Trial->terrain) {
        statics_surface_needs_redraw = false;
        const Terrain& terrain = *Trial->terrain;
        // Sized to the whole terrain in pixels, so rectangles are painted at room coordinates.
        static_shadows_surface = create_or_resize_surface_if_needed(static_shadows_surface, terrain.width * CELL_SIZE,
                                                                    terrain.height * CELL_SIZE);
        if (engine::surface_set_target(static_shadows_surface)) {
            engine::draw_clear_alpha(0, 0);
            engine::with_instances(engine::obj::obj_foliage, [](engine::Instance& inst) {
                const auto* foliage = dynamic_cast<const obj_foliage*>(&inst);
                const bool left = foliage && foliage->left_is_hole;
                const bool above = foliage && foliage->above_is_hole;
                const bool right = foliage && foliage->right_is_hole;
                const bool below = foliage && foliage->below_is_hole;
                // Spans from 30 left and 24 up to 34 right and 40 down of the foliage's position;
                // a neighbouring hole pulls that side in, e.g. foliage at (100, 100) with a hole
                // below covers y 76 to 114 instead of 76 to 140.
                render_rectangle(inst.x - 30 + (left ? 5 : 0), inst.y - 24 + (above ? 5 : 0),
                                 inst.x + 34 - (right ? 12 : 0), inst.y + 40 - (below ? 26 : 0), kFoliageColour,
                                 kFoliageAlpha, false);
            });
            // Rock shadows go over the foliage ones.
            engine::with_instances(engine::obj::obj_rock, [](engine::Instance& inst) {
                render_rectangle(inst.x - 29, inst.y - 24, inst.x + 34, inst.y + 40, engine::c_black, kRockAlpha,
                                 false);
            });
            engine::surface_reset_target();
        }
    }
    if (engine::surface_exists(static_shadows_surface))
        engine::draw_surface_ext(static_shadows_surface, 0, 0, 1, 1, 0, engine::c_white, 1);
    // Creature shadows follow the attack animation offset and use shadow_radius, 32 when unset;
    // radius 32 gives a 64 by 32 ellipse.
    engine::with_instances(engine::obj::obj_creature, [](engine::Instance& inst) {
        moving_shadow(inst.x + number_field(inst, "attack_animation_offset_x", 0),
                      inst.y + number_field(inst, "attack_animation_offset_y", 0),
                      number_field(inst, "shadow_radius", 32));
    });
    engine::with_instances(engine::obj::obj_food,
                           [](engine::Instance& inst) { moving_shadow(inst.x, inst.y, kFoodRadius); });
}

void obj_entity_shadow_renderer::on_clean_up() {
    // Frees the surface and stores whatever destroy_surface returns as the new handle.
    static_shadows_surface =
        static_cast<int>(destroy_surface(engine::RValue(static_cast<double>(static_shadows_surface))));
}

// Exposes the three fields to reads by name; any other name returns false.
bool obj_entity_shadow_renderer::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "static_shadows_surface") out = static_cast<double>(static_shadows_surface);
    else if (name == "statics_surface_needs_redraw") out = statics_surface_needs_redraw;
    else if (name == "statics_changed") out = statics_changed;
    else return false;
    return true;
}

}  // namespace qm
