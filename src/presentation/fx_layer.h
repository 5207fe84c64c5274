// The world effects (hits, hearts) live on the trial room's "InstancesAbove" layer, above the entities.
#pragma once

#include <memory>

#include "engine/instance.h"

namespace qm {

// Whether the current trial is a headless auto-run, in which no effect is shown.
bool fx_auto_run_now();

// Creates an instance of the object on "InstancesAbove"; in a room without that layer, at depth 0. Nothing
// (nullptr) when the object's class is not registered.
std::shared_ptr<engine::Instance> fx_create_above(double x, double y, engine::ObjectIndex object);

}  // namespace qm
