#include "humans/avoid_actions.h"

#include "creatures/creature_pathfinding.h"
#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "humans/human_action_type.h"
#include "creatures/creature_target_cells.h"
#include "humans/obj_human.h"

namespace qm {

namespace {

// The shared step of both avoidances: false when the target is gone or out of sight; otherwise a flight cell
// chosen when there is none or the last choice is more than the hold time old, and one step toward it.
bool avoid_tick(obj_human& human, engine::InstanceId target_id, const TerrainCell*& target_cell,
                double& tick_at_last_target_cell_find, double tick) {
    const std::shared_ptr<engine::Instance> target = engine::instance_get(target_id);
    if (!target) return false;
    if (engine::gt(engine::point_distance(human.x, human.y, target->x, target->y), human.sight_range)) return false;
    if (target_cell == nullptr || engine::gt(tick - tick_at_last_target_cell_find, avoid_cell_hold_ticks)) {
        target_cell = creature_find_pathfinding_avoiding_target_cell(human, target->x, target->y);
        tick_at_last_target_cell_find = tick;
    }
    creature_approach(human, target_cell, human.get_movement_speed());
    return true;
}

}  // namespace

HA_AvoidMonster::HA_AvoidMonster(engine::InstanceId target) : target_monster(target) { type = HAT_avoid_monster; }

bool HA_AvoidMonster::tick(obj_human& human, double tick, Rng&) {
    return avoid_tick(human, target_monster, target_cell, tick_at_last_target_cell_find, tick);
}

bool HA_AvoidMonster::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_AvoidMonster*>(&other);
    return same != nullptr && same->target_monster == target_monster;
}

HA_AvoidHuman::HA_AvoidHuman(engine::InstanceId target) : target_human(target) { type = HAT_avoid_human; }

bool HA_AvoidHuman::tick(obj_human& human, double tick, Rng&) {
    return avoid_tick(human, target_human, target_cell, tick_at_last_target_cell_find, tick);
}

bool HA_AvoidHuman::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_AvoidHuman*>(&other);
    return same != nullptr && same->target_human == target_human;
}

}  // namespace qm
