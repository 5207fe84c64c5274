// A heart that flies from one creature to another in 40 frames, its progress along the path and its size each
// following an animation curve. The path runs between points 20 pixels below the centres of the creatures'
// bounding boxes, shifted by a small random offset drawn once from the global generator; a creature that goes
// away leaves its end where it was last seen.
#pragma once

#include "engine/instance.h"

namespace qm {

// Sends a heart from the source creature (which must exist) to the target; nothing during an auto-run.
void fx_create_heart_transfer(engine::InstanceId source_creature, engine::InstanceId target_creature);

class obj_fx_heart_transfer : public engine::Instance {
public:
    static constexpr double kLifeFrames = 40;

    engine::InstanceId source_creature = engine::noone;
    engine::InstanceId target_creature = engine::noone;
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
    double life_timer = 0;
    double offset_x = 0, offset_y = 0;

    void initialize(engine::InstanceId source, engine::InstanceId target);

    void on_create() override;
    void on_step() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
};

void register_heart_transfer_object();

}  // namespace qm
