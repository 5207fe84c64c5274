// Fighting one creature: while the target exists and stays within attack range, the human strikes whenever its
// attack cooldown allows. The action moves nobody and ends when the target is gone or out of range. A strike
// whose outcome is flight hands the human over to an avoidance of the same target.
#pragma once

#include "humans/human_action.h"

namespace qm {

struct HA_AttackMonster : HumanAction {
    explicit HA_AttackMonster(engine::InstanceId target);
    engine::InstanceId target_monster;
    // Set by the first tick that finds the target alive, which also clears the human's attack cooldown.
    bool first_tick_done = false;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_monster}; }
};

struct HA_AttackHuman : HumanAction {
    explicit HA_AttackHuman(engine::InstanceId target);
    engine::InstanceId target_human;
    bool first_tick_done = false;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_human}; }
};

}  // namespace qm
