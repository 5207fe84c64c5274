/*
 * Paints every foliage and rock once into one surface of terrain.height bands, each CELL_SIZE plus
 * twice the vertical padding high, and re-creates one layer instance per row to show its band.
 * Obstacles report changes through notify_statics_changed; the Step turns that into a redraw
 * request and the next Draw with a terrain repaints. Each layer instance then copies its band from
 * the owner's surface every frame, so the depth ordering can place each row between creatures.
 */
#include "presentation/obj_obstacles_renderer.h"

#include <cmath>

#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/surface.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "engine/rvalue.h"
#include "presentation/obj_foliage.h"
#include "presentation/obj_rock.h"
#include "presentation/surface_sizing.h"
#include "trial/obj_trial.h"
#include "util/freeing.h"
#include "util/instance_helpers.h"
#include "world/terrain.h"

namespace qm {

// With the default padding of 41.6 a band is CELL_SIZE + 83.2 pixels high.
double obj_obstacles_renderer::band_height() const { return CELL_SIZE + 2 * layer_vertical_padding; }

void obj_obstacles_renderer::on_create() {
    statics_changed = false;
    surface_needs_redraw = false;
    surface = -1;
    layers.clear();
    layer_vertical_padding = kLayerVerticalPadding;
}

void obj_obstacles_renderer::on_step() {
    if (statics_changed) {
        surface_needs_redraw = true;
        statics_changed = false;
    }
    if (trial_is_auto_run()) {
        visible = false;
        return;
    }
    visible = engine::room_current() == engine::room_trial;
}

void obj_obstacles_renderer::on_draw() {
    // Nothing to do when no change is pending and the surface still exists.
    if (!surface_needs_redraw && engine::surface_exists(surface)) return;
    // Without a trial (or before it has a terrain) the request waits.
    if (!trial_exists() || !Trial->terrain) return;
    const Terrain& terrain = *Trial->terrain;
    // Cleared only once a terrain exists, so a request made before the trial keeps waiting.
    surface_needs_redraw = false;

    const double band = band_height();
    const double width = terrain.width * CELL_SIZE;
    // The height is rounded up because the band height need not be a whole number of pixels.
    surface = create_or_resize_surface_if_needed(surface, static_cast<int>(width),
                                                 static_cast<int>(std::ceil(terrain.height * band)));

    // Band layers are remade on every repaint so their count follows the terrain's rows; layers[i]
    // always holds row i.
    for (const engine::InstanceId layer : layers) destroy_instance(engine::RValue(static_cast<double>(layer)));
    layers.clear();
    for (int i = 0; i < terrain.height; ++i) {
        // Each layer stands at the top edge of row i; its own Draw shifts the band up by the
        // padding.
        auto made = engine::instance_create_depth_as<obj_obstacles_renderer_layer>(
            0, i * CELL_SIZE, 0, engine::obj::obj_obstacles_renderer_layer);
        layers.push_back(made->id());
        // The rect covers band i of the surface, y from i*band to (i+1)*band.
        made->initialize(id(), Rect(0, i * band, width, i * band + band));
    }

    if (!engine::surface_set_target(surface)) return;
    engine::draw_clear_alpha(0, 0);
    // Foliage first, then rocks; later ones draw over earlier ones.
    for (const engine::InstanceId obstacle :
         find_instances_of_objects({engine::obj::obj_foliage, engine::obj::obj_rock})) {
        const auto inst = engine::instance_get(obstacle);
        // An id that no longer resolves is skipped.
        if (!inst) continue;
        // An obstacle off the terrain has no band to be shown in.
        const TerrainCell* cell = terrain.cell_at_room(inst->x, inst->y);
        if (!cell) continue;
        const int row = cell->cy;
        if (row < 0 || row >= static_cast<int>(layers.size())) continue;
        // Each anchor goes to the same place in its band as in its row; the drawing itself is not scaled.
        const double anchor_y = inst->y * band / CELL_SIZE;
        // An obstacle at row i's centre, y = i*CELL_SIZE + CELL_SIZE/2, anchors at i*band +
        // band/2; its layer draws band i from i*CELL_SIZE - padding, which puts that anchor back
        // at the room y it had.
        if (const auto* foliage = dynamic_cast<const obj_foliage*>(inst.get())) foliage->draw(inst->x, anchor_y);
        else if (const auto* rock = dynamic_cast<const obj_rock*>(inst.get())) rock->draw(inst->x, anchor_y);
    }
    engine::surface_reset_target();
}

void obj_obstacles_renderer::on_clean_up() {
    // Frees the surface and every band layer, keeping what the destroy helpers return in each
    // handle before clearing the list.
    surface = static_cast<int>(destroy_surface(engine::RValue(static_cast<double>(surface))));
    for (engine::InstanceId& layer : layers)
        layer = static_cast<engine::InstanceId>(destroy_instance(engine::RValue(static_cast<double>(layer))));
    layers.clear();
}

bool obj_obstacles_renderer::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "statics_changed") out = statics_changed;
    else if (name == "surface_needs_redraw") out = surface_needs_redraw;
    else if (name == "surface") out = static_cast<double>(surface);
    else if (name == "layer_vertical_padding") out = layer_vertical_padding;
    else return false;
    return true;
}

void obj_obstacles_renderer_layer::initialize(engine::InstanceId owner, const Rect& rect) {
    renderer = owner;
    surf_rect = rect;
    initialized = true;
}

void obj_obstacles_renderer_layer::on_draw() {
    const auto owner = engine::instance_get_as<obj_obstacles_renderer>(renderer);
    // Draws nothing before initialize or when the owner or its surface is gone.
    if (!initialized || !owner || !engine::surface_exists(owner->surface)) return;
    // The band's top goes padding pixels above the row, so the band's middle lines up with the
    // row's middle.
    engine::draw_surface_part_ext(owner->surface, surf_rect.x1, surf_rect.y1, surf_rect.get_width(),
                                  surf_rect.get_height(), x, y - owner->layer_vertical_padding, 1, 1,
                                  engine::c_white, 1);
}

}  // namespace qm
