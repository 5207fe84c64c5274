/*
 * Implements the three approach actions and the neighbouring-cell test that the exchange also
 * uses. The food approach walks toward the food's cell each tick and, within eating_distance,
 * destroys the food and adds energy. The monster and human approaches share one helper that stops
 * on a target that is gone, out of sight or adjacent. A tick answers true to keep the action going
 * and false to end it.
 */
#include "humans/approach_actions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/creature_pathfinding.h"
#include "engine/compare.h"
#include "engine/global_random.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "humans/human_action_type.h"
#include "creatures/creature_target_cells.h"
#include "humans/obj_human.h"
#include "presentation/sfx.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/trial_entities.h"
#include "util/instance_helpers.h"
#include "world/terrain.h"

namespace qm {

namespace {

// The shared step of the monster and human approaches: false when the target is gone, out of sight or already
// next to the human; otherwise one step toward the cell beside the target that is nearest to the human.
bool approach_creature_tick(obj_human& human, engine::InstanceId target_id) {
    // The target is looked up as a plain instance, because both monsters and humans are valid
    // targets.
    const std::shared_ptr<engine::Instance> target = engine::instance_get(target_id);
    if (!target) return false;
    if (engine::gt(engine::point_distance(human.x, human.y, target->x, target->y), human.sight_range)) return false;
    // Adjacency is tested before any movement, so an approach that starts next to its target ends
    // in its first tick without taking a step.
    if (positions_in_neighbouring_cells(human.x, human.y, target->x, target->y)) return false;
    const TerrainCell* target_cell = Trial->terrain->cell_at_room(target->x, target->y);
    const TerrainCell* beside =
        target_cell != nullptr ? creature_find_pathfinding_adjacent_target_cell(human, *target_cell) : nullptr;
    creature_approach(human, beside, human.get_movement_speed());
    return true;
}

}  // namespace

// Example with 64-pixel cells: x 130 and x 60 fall in columns 2 and 0, two apart, so the result is
// false. floor puts small negative positions in column -1, not column 0.
bool positions_in_neighbouring_cells(double x1, double y1, double x2, double y2) {
    return engine::le(std::abs(std::floor(x1 / CELL_SIZE) - std::floor(x2 / CELL_SIZE)), 1) &&
           engine::le(std::abs(std::floor(y1 / CELL_SIZE) - std::floor(y2 / CELL_SIZE)), 1);
}

HA_ApproachFood::HA_ApproachFood(engine::InstanceId target) : target_food(target) { type = HAT_approach_food; }

bool HA_ApproachFood::tick(obj_human& human, double, Rng&) {
    const std::shared_ptr<engine::Instance> food = engine::instance_get(target_food);
    if (!food) return false;
    creature_approach(human, Trial->terrain->cell_at_room(food->x, food->y), human.get_movement_speed());
    // Arrival is judged from the distance after this tick's step. Because the test is >=, a human
    // exactly 32 pixels away keeps walking.
    if (engine::ge(engine::point_distance(human.x, human.y, food->x, food->y), eating_distance)) return true;

    // Energy is capped at energy_max: a human at 95 of 100 with a gain of 10 ends at 100.
    engine::instance_destroy(*food);
    const double gain = Configs->human_energy_gain_eat_food;
    human.energy = std::min(human.energy + gain, human.energy_max);
    // Auto-runs skip the log line and the sounds, but the eating itself still happens.
    if (!Trial->is_auto_run) {
        Trial->log_event(trial_entity_label(human) + " ate food and gained " + engine::real_to_string(gain) +
                         " energy for it.");
        const bool is_player = object_is_ancestor_or_child(human.object_index(), {engine::obj::obj_human_player});
        // Each pitch is drawn from the engine's global random source, not from the trial's
        // generator passed to tick, which stays untouched.
        sfx_world_play(snd_eat_first, is_player, engine::random_range(0.8, 1.2));
        sfx_world_play(snd_eat_second, is_player, engine::random_range(0.8, 1.2));
    }
    return false;
}

bool HA_ApproachFood::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_ApproachFood*>(&other);
    // Two food approaches are the same undertaking when they name the same food instance.
    return same != nullptr && same->target_food == target_food;
}

HA_ApproachMonster::HA_ApproachMonster(engine::InstanceId target) : target_monster(target) {
    type = HAT_approach_monster;
}

bool HA_ApproachMonster::tick(obj_human& human, double, Rng&) { return approach_creature_tick(human, target_monster); }

bool HA_ApproachMonster::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_ApproachMonster*>(&other);
    return same != nullptr && same->target_monster == target_monster;
}

HA_ApproachHuman::HA_ApproachHuman(engine::InstanceId target) : target_human(target) { type = HAT_approach_human; }

bool HA_ApproachHuman::tick(obj_human& human, double, Rng&) { return approach_creature_tick(human, target_human); }

bool HA_ApproachHuman::equals(const HumanAction& other) const {
    const auto* same = dynamic_cast<const HA_ApproachHuman*>(&other);
    return same != nullptr && same->target_human == target_human;
}

}  // namespace qm
