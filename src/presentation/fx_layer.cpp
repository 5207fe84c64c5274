#include "presentation/fx_layer.h"

#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/object_table.h"
#include "trial/obj_trial.h"

namespace qm {

bool fx_auto_run_now() { return trial_is_auto_run(); }

std::shared_ptr<engine::Instance> fx_create_above(double x, double y, engine::ObjectIndex object) {
    // Effects are presentation: a program (or test) without the effect's class shows none.
    if (!engine::object_info(object).factory) return nullptr;
    const engine::LayerId layer = engine::layer_get_id("InstancesAbove");
    if (layer != engine::no_layer) return engine::instance_create_on_layer(x, y, layer, object);
    return engine::instance_create(x, y, 0, object);
}

}  // namespace qm
