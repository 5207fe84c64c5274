/*
 * Defines the nine action-type globals, the base class's defaults and the configured weight
 * lookup, and builds the records. initialize_human_action_types passes each new record to keep,
 * which moves ownership into a function-local list that is never cleared and appends the raw
 * pointer to all_human_action_types. The globals point into that list. A configured kind reads its
 * weight from the loaded Configs through a member pointer, so Configs must be set before any
 * weight is asked for.
 */
#include "humans/human_action_type.h"

#include <stdexcept>

#include "engine/rvalue.h"
#include "humans/human_action_type_kinds.h"
#include "startup/game_configurations.h"
#include "startup/run_once.h"

namespace qm {

const HumanActionType* HAT_approach_food = nullptr;
const HumanActionType* HAT_approach_monster = nullptr;
const HumanActionType* HAT_approach_human = nullptr;
const HumanActionType* HAT_avoid_monster = nullptr;
const HumanActionType* HAT_avoid_human = nullptr;
const HumanActionType* HAT_attack_monster = nullptr;
const HumanActionType* HAT_attack_human = nullptr;
const HumanActionType* HAT_exchange_with_human = nullptr;
const HumanActionType* HAT_explore = nullptr;
std::vector<const HumanActionType*> all_human_action_types;

// The base kind never starts: callers get nullptr and rng is not touched.
std::shared_ptr<HumanAction> HumanActionType::try_initiate(obj_human&, Rng&) const { return nullptr; }

double HumanActionType::get_weight(const PersonalityTraits&, double) const { return 1; }

ConfiguredHumanActionType::ConfiguredHumanActionType(std::string debug_name, WeightField weight_field)
    : HumanActionType(std::move(debug_name)), weight_field_(weight_field) {}

double ConfiguredHumanActionType::get_weight(const PersonalityTraits& traits, double energy_level) const {
    if (!Configs) throw std::logic_error("Action weights were asked for before a configuration was loaded.");
    // The member pointer selects this kind's own expression, which is evaluated with the traits
    // and the energy level wrapped as an engine value.
    return ((*Configs).*weight_field_).number(traits, engine::RValue(energy_level));
}

namespace {

// Every record ever made: a second initialisation must not free the records that running actions still name.
std::vector<std::unique_ptr<const HumanActionType>>& made_types() {
    static std::vector<std::unique_ptr<const HumanActionType>> types;
    return types;
}

const HumanActionType* keep(std::unique_ptr<const HumanActionType> type) {
    made_types().push_back(std::move(type));
    const HumanActionType* made = made_types().back().get();
    all_human_action_types.push_back(made);
    return made;
}

}  // namespace

void initialize_human_action_types() {
    static bool called = false;
    run_once_guard(called);
    // Only the pointer list is emptied, so afterwards it holds just the nine new records. Records
    // from an earlier call stay owned by made_types, so pointers held elsewhere still resolve.
    all_human_action_types.clear();
    HAT_approach_food = keep(std::make_unique<HAT_ApproachFood>());
    HAT_approach_monster = keep(std::make_unique<HAT_ApproachMonster>());
    HAT_approach_human = keep(std::make_unique<HAT_ApproachHuman>());
    HAT_avoid_monster = keep(std::make_unique<HAT_AvoidMonster>());
    HAT_avoid_human = keep(std::make_unique<HAT_AvoidHuman>());
    HAT_attack_monster = keep(std::make_unique<HAT_AttackMonster>());
    HAT_attack_human = keep(std::make_unique<HAT_AttackHuman>());
    HAT_exchange_with_human = keep(std::make_unique<HAT_ExchangeWithHuman>());
    HAT_explore = keep(std::make_unique<HAT_Explore>());
}

}  // namespace qm
