/*
 * Implements the nine kinds: each constructor pairs a display name with its weight expression, and
 * each try_initiate finds a target and wraps its id in the matching running action. Approach and
 * avoid kinds go through weighted_target, which passes a configured target-weight expression to
 * choose_action_target and resolves the id it returns. Attack and exchange kinds scan instances
 * with first_instance and a predicate, and explore asks the trial's terrain for a cell. Approach
 * food and the weighted kinds dereference Configs, so a configuration must be loaded before they
 * run.
 */
#include "humans/human_action_type_kinds.h"

#include <cmath>
#include <cstdlib>

#include "creatures/creature_fights.h"
#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "humans/exploration_target.h"
#include "humans/human_actions.h"
#include "humans/human_target_choice.h"
#include "humans/obj_human.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"

namespace qm {

HAT_ApproachFood::HAT_ApproachFood()
    : ConfiguredHumanActionType("Approach Food", &GameConfigurations::weight_approach_food) {}
HAT_ApproachMonster::HAT_ApproachMonster()
    : ConfiguredHumanActionType("Approach Monster", &GameConfigurations::weight_approach_monster) {}
HAT_ApproachHuman::HAT_ApproachHuman()
    : ConfiguredHumanActionType("Approach Human", &GameConfigurations::weight_approach_human) {}
HAT_AvoidMonster::HAT_AvoidMonster()
    : ConfiguredHumanActionType("Avoid Monster", &GameConfigurations::weight_avoid_monster) {}
HAT_AvoidHuman::HAT_AvoidHuman()
    : ConfiguredHumanActionType("Avoid Human", &GameConfigurations::weight_avoid_human) {}
HAT_AttackMonster::HAT_AttackMonster()
    : ConfiguredHumanActionType("Attack Monster", &GameConfigurations::weight_attack_monster) {}
HAT_AttackHuman::HAT_AttackHuman()
    : ConfiguredHumanActionType("Attack Human", &GameConfigurations::weight_attack_human) {}
HAT_ExchangeWithHuman::HAT_ExchangeWithHuman()
    : ConfiguredHumanActionType("Exchange", &GameConfigurations::weight_exchange_with_human) {}
HAT_Explore::HAT_Explore() : ConfiguredHumanActionType("Explore", &GameConfigurations::weight_explore) {}

namespace {

// Positions are divided by this and floored to get grid cells, which is how is_next_to compares
// them.
constexpr double kCellSize = 64;

// The target's cell is the human's cell or one of the eight around it.
bool is_next_to(const engine::Instance& human, const engine::Instance& target) {
    // Floor rather than truncation keeps negative coordinates in their own cell: x = -10 gives
    // cell -1 and x = 10 gives cell 0, and these count as neighbours. Humans at x = 10 and x = 130
    // lie in cells 0 and 2, so they are not next to each other.
    const double dx = std::floor(human.x / kCellSize) - std::floor(target.x / kCellSize);
    const double dy = std::floor(human.y / kCellSize) - std::floor(target.y / kCellSize);
    return std::abs(dx) <= 1 && std::abs(dy) <= 1;
}

// The weighted target among the instances of `object` in sight, when it exists.
std::shared_ptr<engine::Instance> weighted_target(obj_human& human, engine::ObjectIndex object,
                                                  ConfigExpression GameConfigurations::*weight_fn, Rng& rng) {
    // Configs is dereferenced here to pick the target-weight expression, which
    // choose_action_target evaluates once per candidate in sight.
    return engine::instance_get(choose_action_target(human, object, (*Configs).*weight_fn, rng));
}

// The first instance of `object` in instance order, other than the human, that `accept` takes.
template <class Accept>
std::shared_ptr<engine::Instance> first_instance(const obj_human& human, engine::ObjectIndex object, Accept accept) {
    // Scans indices 0 to n-1 of the object. An id that instance_get does not resolve is skipped,
    // and so is the human itself, so a human never targets itself.
    const int n = engine::instance_number(object);
    for (int i = 0; i < n; ++i) {
        const std::shared_ptr<engine::Instance> candidate = engine::instance_get(engine::instance_find(object, i));
        if (!candidate || candidate->id() == human.id()) continue;
        // The lowest accepted index wins, and nothing is drawn, so several candidates in range
        // always yield the same one.
        if (accept(*candidate)) return candidate;
    }
    return nullptr;
}

bool in_attack_range(const obj_human& human, const engine::Instance& target) {
    // Only creatures can be in attack range; any other instance makes the check false.
    const auto* creature = dynamic_cast<const obj_creature*>(&target);
    return creature && creature_is_within_attack_range(human, *creature);
}

}  // namespace

std::shared_ptr<HumanAction> HAT_ApproachFood::try_initiate(obj_human& human, Rng& rng) const {
    // Tested before the draw: a human this full leaves the generator untouched.
    if (engine::gt(human.energy, human.energy_max - Configs->human_energy_gain_eat_food)) return nullptr;
    // With energy_max 100 and an eat gain of 20, energy 81 is refused and energy 80 goes on to the
    // draw.
    const auto target = weighted_target(human, engine::obj::obj_food, &GameConfigurations::target_weight_approach_food, rng);
    if (!target) return nullptr;
    return std::make_shared<HA_ApproachFood>(target->id());
}

std::shared_ptr<HumanAction> HAT_ApproachMonster::try_initiate(obj_human& human, Rng& rng) const {
    const auto target =
        weighted_target(human, engine::obj::obj_monster, &GameConfigurations::target_weight_approach_monster, rng);
    // The refusal comes after the target draw, so the generator has already advanced even when no
    // action starts.
    if (!target || is_next_to(human, *target)) return nullptr;
    return std::make_shared<HA_ApproachMonster>(target->id());
}

std::shared_ptr<HumanAction> HAT_ApproachHuman::try_initiate(obj_human& human, Rng& rng) const {
    const auto target =
        weighted_target(human, engine::obj::obj_human, &GameConfigurations::target_weight_approach_human, rng);
    // Same neighbour test as for monsters: a human already in an adjacent cell is not approached.
    if (!target || is_next_to(human, *target)) return nullptr;
    return std::make_shared<HA_ApproachHuman>(target->id());
}

std::shared_ptr<HumanAction> HAT_AvoidMonster::try_initiate(obj_human& human, Rng& rng) const {
    const auto target =
        weighted_target(human, engine::obj::obj_monster, &GameConfigurations::target_weight_avoid_monster, rng);
    // Avoidance has no nearness condition beyond the sight range the choice applies, so any chosen
    // monster starts an avoid action, however close it is.
    if (!target) return nullptr;
    return std::make_shared<HA_AvoidMonster>(target->id());
}

std::shared_ptr<HumanAction> HAT_AvoidHuman::try_initiate(obj_human& human, Rng& rng) const {
    const auto target =
        weighted_target(human, engine::obj::obj_human, &GameConfigurations::target_weight_avoid_human, rng);
    if (!target) return nullptr;
    return std::make_shared<HA_AvoidHuman>(target->id());
}

// rng is unused: the target is the first monster, in instance order, that is within attack range.
std::shared_ptr<HumanAction> HAT_AttackMonster::try_initiate(obj_human& human, Rng&) const {
    const auto target = first_instance(human, engine::obj::obj_monster,
                                       [&](const engine::Instance& m) { return in_attack_range(human, m); });
    if (!target) return nullptr;
    return std::make_shared<HA_AttackMonster>(target->id());
}

std::shared_ptr<HumanAction> HAT_AttackHuman::try_initiate(obj_human& human, Rng&) const {
    const auto target = first_instance(human, engine::obj::obj_human,
                                       [&](const engine::Instance& h) { return in_attack_range(human, h); });
    if (!target) return nullptr;
    return std::make_shared<HA_AttackHuman>(target->id());
}

std::shared_ptr<HumanAction> HAT_ExchangeWithHuman::try_initiate(obj_human& human, Rng&) const {
    // A full human only offers to someone who is not full.
    const bool full = engine::ge(human.energy, human.energy_max);
    const auto target = first_instance(human, engine::obj::obj_human, [&](const engine::Instance& h) {
        // Instances that are not creatures are rejected before their energy is read.
        const auto* other = dynamic_cast<const obj_creature*>(&h);
        if (!other) return false;
        // A full human refuses a full neighbour. A human that is not full accepts any neighbour in
        // an adjacent cell, whether full or not.
        if (full && engine::ge(other->energy, other->energy_max)) return false;
        return is_next_to(human, h);
    });
    if (!target) return nullptr;
    return std::make_shared<HA_ExchangeWithHuman>(target->id());
}

std::shared_ptr<HumanAction> HAT_Explore::try_initiate(obj_human& human, Rng& rng) const {
    // One exploration at a time, wherever it waits in the memory; refused before anything is drawn.
    for (const HumanActionPtr& action : human.actions_in_memory)
        if (action && action->type == this) return nullptr;
    // cell stays null without a trial or terrain, and HA_Explore is then built with it. Once past
    // the memory check, explore never returns nullptr.
    const TerrainCell* cell = nullptr;
    if (trial_exists() && Trial->terrain)
        cell = human_find_exploration_pathfinding_target(*Trial->terrain, human.x, human.y, human.exploration_range, rng);
    return std::make_shared<HA_Explore>(cell);
}

}  // namespace qm
