// The figure a creature leaves when it dies during a played trial: its dead sprite rises a little, turns
// toward the side the creature faced and blinks for 30 Steps, then goes. It counts frames, not trial ticks,
// and has no part in the simulation. Drawn by the default drawing (sprite, angle, alpha).
#pragma once

#include "engine/instance.h"

namespace qm {

class obj_creature_death_animation : public engine::Instance {
public:
    static constexpr double kLifeSteps = 30;

    double timer = 0;  // Steps run since creation

    // Shows the dead sprite, mirrored as the creature was (only the side, not the creature's size).
    void initialize(int dead_sprite, double creature_xscale);

    void on_step() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
};

void register_creature_death_animation_object();

}  // namespace qm
