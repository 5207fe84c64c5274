// Standing next to another human (the partner) and playing the energy-exchange game with it. The first tick
// next to the partner may make the partner answer with an exchange of its own; an exchange is played only while
// both run this action towards each other, stand in neighbouring cells and are off their exchange cooldowns,
// and only by the one with the smaller instance id, so a pair exchanges at most once per tick. Speech bubbles
// show it when the participant's human takes part outside auto-runs.
#pragma once

#include "humans/human_action.h"

namespace qm {

struct HA_ExchangeWithHuman : HumanAction {
    explicit HA_ExchangeWithHuman(engine::InstanceId target);
    engine::InstanceId target_human;
    // Set by the first tick that finds the partner alive and next to the human.
    bool first_tick_done = false;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_human}; }
};

}  // namespace qm
