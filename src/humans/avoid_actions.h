// Keeping away from a monster or another human: while the target exists and is in sight, the human walks to a
// cell far from it. The cell is kept for a while (chosen again only after more than avoid_cell_hold_ticks), so
// the human does not change course every tick while the target moves. Reaching the cell does not end the
// action; losing the target or losing sight of it does. Neither action draws from the trial's generator.
#pragma once

#include "humans/human_action.h"
#include "world/terrain.h"

namespace qm {

// A chosen flight cell stays in force this many ticks after the tick that chose it.
inline constexpr double avoid_cell_hold_ticks = 60;

struct HA_AvoidMonster : HumanAction {
    explicit HA_AvoidMonster(engine::InstanceId target);
    engine::InstanceId target_monster;
    const TerrainCell* target_cell = nullptr;
    double tick_at_last_target_cell_find = 0;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_monster}; }
};

struct HA_AvoidHuman : HumanAction {
    explicit HA_AvoidHuman(engine::InstanceId target);
    engine::InstanceId target_human;
    const TerrainCell* target_cell = nullptr;
    double tick_at_last_target_cell_find = 0;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
    std::vector<engine::InstanceId> instance_fields() const override { return {target_human}; }
};

}  // namespace qm
