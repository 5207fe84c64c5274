// Walking to a chosen cell of the terrain (see exploration_target.h for the choice); the action ends in the
// tick in which the human's position enters that cell. Without a cell the human keeps still and the action
// lasts until the human's own choice removes it.
#pragma once

#include "humans/human_action.h"
#include "world/terrain.h"

namespace qm {

struct HA_Explore : HumanAction {
    explicit HA_Explore(const TerrainCell* target);
    const TerrainCell* target_cell;

    bool tick(obj_human& human, double tick, Rng& rng) override;
    bool equals(const HumanAction& other) const override;
};

}  // namespace qm
