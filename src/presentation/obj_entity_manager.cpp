/*
 * Each Step, while a played trial has a terrain and the room has both instance layers, gives every
 * entity and every obstacle band a depth interpolated from its y over the terrain height, so that
 * lower things sort in front. Auto-run trials are skipped.
 */
#include "presentation/obj_entity_manager.h"

#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "trial/obj_trial.h"
#include "world/terrain.h"

namespace qm {

double depth_for_y(double y, double terrain_height_px, double depth_above, double depth_instances) {
    // t runs from 1 at the terrain top to 0 at its bottom; e.g. h = 640 and y = 160 give t = 0.75,
    // three quarters of the way from depth_above to depth_instances, then clamped with depth_above
    // as lower and depth_instances as upper bound.
    const double t = 1 - (y - 0) / terrain_height_px;
    return engine::clamp(engine::lerp(depth_above, depth_instances, t), depth_above, depth_instances);
}

void obj_entity_manager::on_step() {
    if (!trial_exists() || !Trial->terrain || trial_is_auto_run()) return;
    const engine::LayerId above = engine::layer_get_id("InstancesAbove");
    const engine::LayerId instances = engine::layer_get_id("Instances");
    // Outside a room with both layers there is nothing to order against.
    if (above == engine::no_layer || instances == engine::no_layer) return;
    const double d_above = engine::layer_get_depth(above);
    const double d_instances = engine::layer_get_depth(instances);
    const double h = Trial->terrain->height * static_cast<double>(CELL_SIZE);
    // A terrain without rows has no height to spread the depths over.
    if (h <= 0) return;
    engine::with_instances(engine::obj::obj_entity, [&](engine::Instance& inst) {
        inst.set_depth(depth_for_y(inst.y, h, d_above, d_instances));
    });
    engine::with_instances(engine::obj::obj_obstacles_renderer_layer, [&](engine::Instance& inst) {
        // Band layers stand at their row's top edge, so the offset ranks each band by a point
        // further down its row.
        inst.set_depth(depth_for_y(inst.y + kBandOffset, h, d_above, d_instances));
    });
}

}  // namespace qm
