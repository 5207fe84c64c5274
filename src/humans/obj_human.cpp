/*
 * Runs the human's decision loop. on_create resets the human's state and registers three handlers:
 * one for being attacked, one for energy changes and one for the trial tick. The tick handler
 * counts down timers, deducts the constant energy loss, lets choose_action replace the current
 * action, trims the memory and runs its front entry. re_evaluate_from_configs rebuilds the
 * samplers, the weight and speed maps and the ranges from the configuration, using the traits and
 * the energy level; choose_action and get_movement_speed read what it leaves. choose_action,
 * force_start_action, stop_equal_actions, stop_actions_of_type and trim_memory all edit one
 * vector, whose index 0 is the current action.
 */
#include "humans/obj_human.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "creatures/creature_configs.h"
#include "engine/compare.h"
#include "engine/maths.h"
#include "engine/rvalue.h"
#include "humans/human_action_type.h"
#include "humans/human_target_choice.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "util/logger.h"
#include "world/terrain.h"

namespace qm {

double human_period_as_ticks(double frequency_per_second) {
    // The negated test also sends NaN to infinity, because every comparison with NaN is false; an
    // infinite period keeps the timers compared against it from ever reaching it.
    if (!(frequency_per_second > 0)) return std::numeric_limits<double>::infinity();
    // Example: a frequency of 0.5 per second gives ceil(2 × TICKS_PER_SECOND) ticks, 120 at 60
    // ticks a second.
    return std::ceil((1.0 / frequency_per_second) * TICKS_PER_SECOND);
}

// Runs the creature's setup first, then sets the human's energy maximum and starting energy and
// zeroes every decision number. The human stays inert, with empty samplers and zero ranges, until
// set_traits runs re_evaluate_from_configs.
void obj_human::on_create() {
    obj_creature::on_create();
    const GameConfigurations& configs = creature_configs();
    _creature_initialize(configs.human_energy_max, configs.human_starting_energy);
    personality_traits = PersonalityTraits{};
    actions_in_memory.clear();
    action_choose_timer = 0;
    exchange_cooldown_timer = 0;
    constant_energy_loss_timer = 0;
    exchange_action_sampler.clear();
    action_sampler.clear();
    sight_range = 0;
    counter_attack_chance_against_human = 0;
    counter_attack_chance_against_monster = 0;
    exploration_range = 0;
    exchange_back_chance = 0;
    action_weights.clear();
    action_move_speeds.clear();
    // Cleared so that a fresh human reports each empty sampler once, regardless of what a previous
    // instance logged.
    reported_empty_exchange_sampler_ = reported_empty_action_sampler_ = reported_empty_fight_sampler_ = false;

    // The events are this instance's own members, so their listeners cannot outlive it; the ticker holds the
    // instance while its handler is registered.
    got_attacked_event.listen([this](engine::InstanceId attacker, FightOutcome outcome, double tick, Rng& rng) {
        on_got_attacked(*this, attacker, outcome, tick, rng);
    });
    // The handlers are attached only after _creature_initialize, so setting the starting energy
    // cannot start a re-evaluation. Every later energy change rebuilds all numbers, because each
    // of them reads energy / energy_max.
    energy_changed_event.listen([this] { re_evaluate_from_configs(); });
    // Registered after the creature's handler (in obj_creature::on_create), so it always runs right after it.
    Trial->ticker.on_tick(*this, [this](double tick, Rng* rng) {
        // The decision procedure draws from samplers on every choice, so a tick without a
        // generator cannot be carried out.
        if (!rng) throw std::logic_error("A human ticked by a ticker without a generator.");
        on_human_tick(tick, *rng);
    });
}

// A positive total clears the flag so that a later relapse is reported again. For example, totals
// of 0, 0, 5, 0 across four re-evaluations log the message twice.
void obj_human::report_empty_sampler(double total_weight, bool& reported, const char* message) {
    // Re-evaluation follows every energy change: a configuration without positive weights would otherwise repeat
    // the same error (and, in a window, its message box) many times a second. Once per human until it recovers.
    if (engine::gt(total_weight, 0)) {
        reported = false;
    } else if (!reported) {
        reported = true;
        log_error(message);
    }
}

void obj_human::set_traits(const PersonalityTraits& traits) {
    personality_traits = personality_traits_copied(traits);
    re_evaluate_from_configs();
}

void obj_human::re_evaluate_from_configs() {
    const GameConfigurations& configs = creature_configs();
    // A fraction of the maximum; 30 energy out of 120 gives 0.25. The configured expressions
    // receive it wrapped as an RValue, while the action types take the plain double.
    const double energy_level = energy / energy_max;
    const engine::RValue level(energy_level);
    const PersonalityTraits& traits = personality_traits;

    // Each sampler and map is cleared before it is refilled, so nothing computed for the previous
    // traits or energy level survives.
    exchange_action_sampler.clear();
    exchange_action_sampler.add(EC_give, configs.exchange_give_weight.number(traits, level));
    exchange_action_sampler.add(EC_take, configs.exchange_take_weight.number(traits, level));
    report_empty_sampler(exchange_action_sampler.total_weight, reported_empty_exchange_sampler_,
                         "The total weight of exchange actions (give & take) is zero or negative! This will cause "
                         "problems.");

    action_weights.clear();
    action_sampler.clear();
    for (const HumanActionType* type : all_human_action_types) {
        // Every type's weight goes into action_weights, including weights of 0 or below, so
        // choose_action can look up the weight of whichever type offers a candidate.
        const double weight = type->get_weight(traits, energy_level);
        action_weights.set(type, weight);
        action_sampler.add(type, weight);
    }
    report_empty_sampler(action_sampler.total_weight, reported_empty_action_sampler_,
                         "The total weight of actions is zero or negative! This will cause problems.");

    fight_action_sampler.clear();
    fight_action_sampler.add(FO_hit, configs.human_fight_hit_weight.number(traits, level));
    fight_action_sampler.add(FO_miss, configs.human_fight_miss_weight.number(traits, level));
    fight_action_sampler.add(FO_flee, configs.human_fight_flee_weight.number(traits, level));
    report_empty_sampler(fight_action_sampler.total_weight, reported_empty_fight_sampler_,
                         "The total weight of fight actions (hit, miss, flee) is zero or negative! This will cause "
                         "problems.");

    // Only these nine action types get a speed here; get_movement_speed looks up the current
    // action's type in this map.
    action_move_speeds.clear();
    action_move_speeds.set(HAT_approach_food, configs.move_speed_approach_food.number(traits, level));
    action_move_speeds.set(HAT_approach_monster, configs.move_speed_approach_monster.number(traits, level));
    action_move_speeds.set(HAT_approach_human, configs.move_speed_approach_human.number(traits, level));
    action_move_speeds.set(HAT_avoid_monster, configs.move_speed_avoid_monster.number(traits, level));
    action_move_speeds.set(HAT_avoid_human, configs.move_speed_avoid_human.number(traits, level));
    action_move_speeds.set(HAT_attack_monster, configs.move_speed_attack_monster.number(traits, level));
    action_move_speeds.set(HAT_attack_human, configs.move_speed_attack_human.number(traits, level));
    action_move_speeds.set(HAT_exchange_with_human, configs.move_speed_exchange_with_human.number(traits, level));
    action_move_speeds.set(HAT_explore, configs.move_speed_explore.number(traits, level));

    // The ranges, chances and fight numbers below are refreshed on the same schedule as the
    // samplers: on set_traits and on every energy change.
    sight_range = configs.human_sight_range.number(traits, level);
    exploration_range = configs.human_exploration_range.number(traits, level);
    counter_attack_chance_against_human = configs.human_counter_attack_chance_against_human.number(traits, level);
    counter_attack_chance_against_monster = configs.human_counter_attack_chance_against_monster.number(traits, level);
    exchange_back_chance = configs.exchange_back_chance.number(traits, level);
    first_attack_damage = configs.human_first_attack_damage.number(traits, level);
    normal_attack_damage = configs.human_normal_attack_damage.number(traits, level);
    attacker_energy_gain = configs.human_attacker_energy_gain.number(traits, level);
}

// Example: a speed of 2 for the current action's type, on a sand cell with a multiplier of 0.5,
// gives 1 pixel per tick. Without a trial or terrain the sand check is skipped and the unscaled
// speed is returned.
double obj_human::get_movement_speed() const {
    if (actions_in_memory.empty()) return 0;
    double speed = action_move_speeds.get(actions_in_memory.front()->type);
    // The cell under the human now, not the end of its path.
    const TerrainCell* cell = (trial_exists() && Trial->terrain) ? Trial->terrain->cell_at_room(x, y) : nullptr;
    if (cell && cell->is_sand) speed *= creature_configs().human_sand_move_speed_multiplier;
    return speed;
}

HumanActionPtr obj_human::get_current_action() const {
    return actions_in_memory.empty() ? nullptr : actions_in_memory.front();
}

double obj_human::get_action_choose_cooldown_as_ticks() const {
    return human_period_as_ticks(creature_configs().action_update_frequency);
}

double obj_human::get_exchange_cooldown_as_ticks() const {
    return human_period_as_ticks(creature_configs().exchange_frequency);
}

void obj_human::stop_equal_actions(const HumanAction& action) {
    // `action` may itself be an entry of the memory: test every entry before removing any.
    std::vector<HumanActionPtr> kept;
    kept.reserve(actions_in_memory.size());
    for (const HumanActionPtr& entry : actions_in_memory)
        if (!human_actions_equal(*entry, action)) kept.push_back(entry);
    // The survivors keep their relative order, so the current action stays at index 0 unless it
    // was the one removed.
    actions_in_memory = std::move(kept);
}

void obj_human::stop_actions_of_type(const HumanActionType* type) {
    // Compares type pointers only, so two actions of the same type with different targets are both
    // removed.
    std::erase_if(actions_in_memory, [type](const HumanActionPtr& entry) { return entry->type == type; });
}

// A null action throws. If the front already equals the action, the call returns early: the
// existing record keeps its state and the choice timer is not restarted.
void obj_human::force_start_action(HumanActionPtr action) {
    if (!action) throw std::logic_error("force_start_action needs an action.");
    if (!actions_in_memory.empty() && human_actions_equal(*actions_in_memory.front(), *action)) return;
    // Drops any remembered equal entry first, so the memory keeps its rule of no two equal entries
    // once the new one is in front.
    stop_equal_actions(*action);
    actions_in_memory.insert(actions_in_memory.begin(), std::move(action));
    // Restarting the choice timer gives the forced action a full choice period before
    // choose_action can challenge it.
    action_choose_timer = get_action_choose_cooldown_as_ticks();
}

void obj_human::on_human_tick(double tick, Rng& rng) {
    const GameConfigurations& configs = creature_configs();

    // Counts down only while positive. The exchange code sets the cooldown; here it is just spent,
    // one per tick.
    if (engine::gt(exchange_cooldown_timer, 0)) exchange_cooldown_timer -= 1;

    // L ticks that only count, then one that resets and deducts: losses fall L + 1 ticks apart.
    const double loss_period = human_period_as_ticks(configs.human_constant_energy_loss_frequency);
    // Example: a frequency of 0.5 gives L = 120. The timer climbs from 0 to 120 over 120 ticks,
    // and the 121st tick deducts. An infinite period keeps this branch forever, so no energy is
    // lost.
    if (engine::lt(constant_energy_loss_timer, loss_period)) {
        constant_energy_loss_timer += 1;
    } else {
        constant_energy_loss_timer = 0;
        energy -= configs.human_constant_energy_loss_amount;
    }

    // A choice resets the timer to the period P, then P ticks count it down to 0, and the next
    // tick chooses. Choices therefore fall P + 1 ticks apart, like the losses.
    if (engine::gt(action_choose_timer, 0)) action_choose_timer -= 1;
    else choose_action(rng);

    // Trimming before the action runs means the executed action is always within the slots; growth
    // from choose_action or force_start_action is cut here.
    trim_memory();

    if (actions_in_memory.empty()) return;
    // Held as a copy of the pointer, not a reference into the vector, because tick may insert into
    // or erase from the memory while it runs.
    const HumanActionPtr front = actions_in_memory.front();
    // An action that ends after putting another in front answers true, so the entry removed here is the one in
    // front after the call; the call may also have emptied the memory.
    if (!front->tick(*this, tick, rng) && !actions_in_memory.empty()) actions_in_memory.erase(actions_in_memory.begin());
}

// Restarts the timer first, so even a choice that finds no action waits a full period. The action
// types are drawn in a weighted random order, and the first type that offers an action supplies
// the candidate; an empty memory simply takes it.
void obj_human::choose_action(Rng& rng) {
    action_choose_timer = get_action_choose_cooldown_as_ticks();

    ordered_types_.clear();
    // The draw fills ordered_types_ and returns its count n; only the first n entries belong to
    // this draw.
    const std::size_t n = action_sampler.get_ordered_array(ordered_types_, &rng);
    HumanActionPtr candidate;
    // try_initiate returns null when its type cannot start, for example when there is nothing to
    // act on. The loop stops at the first non-null offer.
    for (std::size_t i = 0; i < n && !candidate; ++i) candidate = ordered_types_[i]->try_initiate(*this, rng);
    if (!candidate) return;

    if (actions_in_memory.empty()) {
        actions_in_memory.push_back(std::move(candidate));
        return;
    }

    const HumanActionPtr current = actions_in_memory.front();
    // The candidate and the current action compete in a two-entry weighted draw. The current
    // action's weight is first passed through current_action_weight_modifier. With a candidate
    // weight of 3 and a modified current weight of 1, the candidate wins 3 times in 4.
    const double candidate_weight = action_weights.get(candidate->type);
    const double energy_level = energy / energy_max;
    const double current_weight = creature_configs().current_action_weight_modifier.number(
        personality_traits, engine::RValue(energy_level), engine::RValue(action_weights.get(current->type)));
    WeightedRandomSampler<HumanAction*> competition;
    competition.add(candidate.get(), candidate_weight);
    competition.add(current.get(), current_weight);
    // If the candidate loses, the memory is untouched and the candidate is discarded.
    if (competition.get(nullptr, &rng) != candidate.get()) return;

    // A remembered equal action comes back with the state it built up; the new record is dropped.
    const std::size_t length = actions_in_memory.size();
    // Example: memory [A, B, C] with a candidate equal to C becomes [C, A, B]. A candidate equal
    // to the current action matches index 0 and leaves the order unchanged. Returning right after
    // the erase and insert keeps the loop off the shifted vector.
    for (std::size_t i = 0; i < length; ++i) {
        if (human_actions_equal(*actions_in_memory[i], *candidate)) {
            HumanActionPtr remembered = actions_in_memory[i];
            actions_in_memory.erase(actions_in_memory.begin() + static_cast<std::ptrdiff_t>(i));
            actions_in_memory.insert(actions_in_memory.begin(), std::move(remembered));
            return;
        }
    }
    // A new kind of action goes in front; the memory may now hold one entry more than the slots
    // until the next tick's trim_memory.
    actions_in_memory.insert(actions_in_memory.begin(), std::move(candidate));
}

// Example: 3.7 slots keep 3 entries, and -1 keeps none. resize drops from the back, which holds
// the least recently started actions.
void obj_human::trim_memory() {
    // A negative or fractional slot count keeps the whole slots only.
    const double slots = std::max(0.0, std::floor(creature_configs().num_memory_slots));
    if (static_cast<double>(actions_in_memory.size()) > slots)
        actions_in_memory.resize(static_cast<std::size_t>(slots));
}

// Example: a human that walked 4 pixels last tick at game speed 1 gets an image_speed of 1; a
// human standing still gets 0.
void obj_human::on_end_step() {
    obj_creature::on_end_step();
    // The walk animation plays in proportion to the distance walked in the last tick and to the game speed.
    if (trial_exists() && Trial->state == TS_RUNNING && sprite_index == creature_sprites.walk)
        image_speed = Trial->game_speed *
                      (engine::point_distance(x_on_current_tick, y_on_current_tick, x_on_previous_tick,
                                              y_on_previous_tick) *
                       0.25);
}

// The human's maps are cleared after the creature's own clean-up.
void obj_human::on_clean_up() {
    obj_creature::on_clean_up();
    action_weights.clear();
    action_move_speeds.clear();
}

namespace {

engine::RValue traits_value(const PersonalityTraits& t) { return personality_traits_to_value(t); }

}  // namespace

// Creature fields are tried first, so a name the creature answers never reaches the human's list.
// Returning false means neither class knows the name.
bool obj_human::read_field(std::string_view name, engine::RValue& out) const {
    if (obj_creature::read_field(name, out)) return true;
    if (name == "personality_traits") out = traits_value(personality_traits);
    else if (name == "action_choose_timer") out = action_choose_timer;
    else if (name == "exchange_cooldown_timer") out = exchange_cooldown_timer;
    else if (name == "constant_energy_loss_timer") out = constant_energy_loss_timer;
    else if (name == "sight_range") out = sight_range;
    else if (name == "counter_attack_chance_against_human") out = counter_attack_chance_against_human;
    else if (name == "counter_attack_chance_against_monster") out = counter_attack_chance_against_monster;
    else if (name == "exploration_range") out = exploration_range;
    else if (name == "exchange_back_chance") out = exchange_back_chance;
    else return false;
    return true;
}

// personality_traits can be read but is not in this chain, so writing it returns false at this
// level. Every field listed here is converted with to_real.
bool obj_human::write_field(std::string_view name, const engine::RValue& value) {
    if (obj_creature::write_field(name, value)) return true;
    double* target = nullptr;
    if (name == "action_choose_timer") target = &action_choose_timer;
    else if (name == "exchange_cooldown_timer") target = &exchange_cooldown_timer;
    else if (name == "constant_energy_loss_timer") target = &constant_energy_loss_timer;
    else if (name == "sight_range") target = &sight_range;
    else if (name == "counter_attack_chance_against_human") target = &counter_attack_chance_against_human;
    else if (name == "counter_attack_chance_against_monster") target = &counter_attack_chance_against_monster;
    else if (name == "exploration_range") target = &exploration_range;
    else if (name == "exchange_back_chance") target = &exchange_back_chance;
    if (!target) return false;
    *target = value.to_real();
    return true;
}

// Appends after the creature's names, in the same order as the read_field chain.
void obj_human::field_names(std::vector<std::string>& names) const {
    obj_creature::field_names(names);
    for (const char* name : {"personality_traits", "action_choose_timer", "exchange_cooldown_timer",
                             "constant_energy_loss_timer", "sight_range", "counter_attack_chance_against_human",
                             "counter_attack_chance_against_monster", "exploration_range", "exchange_back_chance"})
        names.emplace_back(name);
}

}  // namespace qm
