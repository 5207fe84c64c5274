// Depth ordering of the trial world: every Step it gives each entity, and each band of the obstacle drawing, a
// depth that falls linearly from the "Instances" layer's depth at the top of the terrain to the
// "InstancesAbove" layer's at its bottom, so that things lower on the screen are drawn in front.
#pragma once

#include "engine/instance.h"

namespace qm {

// The depth of something standing at room y on a terrain `terrain_height_px` high, between the depth of
// "InstancesAbove" (bottom) and of "Instances" (top), clamped to that range.
double depth_for_y(double y, double terrain_height_px, double depth_above, double depth_instances);

class obj_entity_manager : public engine::Instance {
public:
    // A band of obstacles ranks like an entity standing this much lower than the band's own y.
    static constexpr double kBandOffset = 32;

    void on_step() override;
};

}  // namespace qm
