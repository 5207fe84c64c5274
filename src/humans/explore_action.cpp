/*
 * Ticks the walk toward the fixed target cell; this code never chooses the cell again.
 */
#include "humans/explore_action.h"

#include "creatures/creature_pathfinding.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "trial/obj_trial.h"

namespace qm {

HA_Explore::HA_Explore(const TerrainCell* target) : target_cell(target) { type = HAT_explore; }

bool HA_Explore::tick(obj_human& human, double, Rng&) {
    creature_approach(human, target_cell, human.get_movement_speed());
    // The step comes before the test, so entering the cell during this tick's step ends the action
    // at once. With a null target_cell the test stays true while the human stands on a terrain
    // cell.
    return Trial->terrain->cell_at_room(human.x, human.y) != target_cell;
}

bool HA_Explore::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_Explore*>(&other);
    return same != nullptr && same->target_cell == target_cell;
}

}  // namespace qm
