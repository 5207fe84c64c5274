/*
 * Sets statics_changed on every shadow and obstacles renderer instance, which each turns into a
 * repaint request at its next Step; instances that fail the cast are skipped.
 */
#include "presentation/static_world_renderer.h"

#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace qm {

void notify_statics_changed() {
    for (const engine::ObjectIndex object : {engine::obj::obj_entity_shadow_renderer, engine::obj::obj_obstacles_renderer}) {
        engine::with_instances(object, [](engine::Instance& instance) {
            if (auto* renderer = dynamic_cast<StaticWorldRenderer*>(&instance)) renderer->statics_changed = true;
        });
    }
}

}  // namespace qm
