// The human: a creature whose behaviour its five personality traits shape. Every trial tick it counts down its
// timers, loses energy at the configured period, at the configured choice period lets the action types offer a
// new action in a weighted random order and weighs the offer against the action under way, and then carries
// out the action in front of its action memory. The numbers its decisions read (samplers, weights, speeds,
// ranges, chances) are recomputed from the configuration when its traits are set and whenever its energy changes.
//
// The player's human and the AI humans derive from it (obj_human_player.h, obj_human_ai.h).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "creatures/obj_creature.h"
#include "humans/exchange_choice.h"
#include "humans/human_action.h"
#include "humans/human_action_type_map.h"
#include "random/rng.h"
#include "random/weighted_random_sampler.h"
#include "trial/personality_traits.h"
#include "trial/trial_entities.h"

namespace qm {

class HumanActionType;

class obj_human : public obj_creature, public TrialTraitsReceiver {
public:
    // The human's own copy of its traits (all 0 until set_traits).
    PersonalityTraits personality_traits;
    // The action memory: the current action at index 0, then remembered ones, most recently started first; no
    // two entries are equal (human_actions_equal). At most num_memory_slots entries after each of its ticks.
    std::vector<HumanActionPtr> actions_in_memory;
    // Ticks left until the next action choice; at 0 or below the human chooses on this tick.
    double action_choose_timer = 0;
    // Ticks left until the human may exchange energy again.
    double exchange_cooldown_timer = 0;
    // Ticks counted since the last constant energy loss.
    double constant_energy_loss_timer = 0;

    // Recomputed by re_evaluate_from_configs; empty (and the numbers 0) until set_traits.
    WeightedRandomSampler<ExchangeChoice> exchange_action_sampler;
    WeightedRandomSampler<const HumanActionType*> action_sampler;
    double sight_range = 0;  // room pixels
    double counter_attack_chance_against_human = 0;  // percent
    double counter_attack_chance_against_monster = 0;  // percent
    double exploration_range = 0;  // room pixels
    double exchange_back_chance = 0;  // percent
    // Weight of every action type, those of 0 or below included.
    HumanActionTypeMap action_weights;
    // Movement speed per action type, pixels per tick.
    HumanActionTypeMap action_move_speeds;

    // Stores a copy of the traits, then recomputes everything that depends on them.
    void set_traits(const PersonalityTraits& traits) override;
    // Rewrites the samplers, maps, ranges, chances and the fight numbers from the configuration over the current
    // traits and energy level (energy / energy_max).
    void re_evaluate_from_configs();
    // Pixels per tick for the current action (0 without one), scaled on sand.
    double get_movement_speed() const;
    // The current action (index 0 of the memory), or nullptr when the memory is empty.
    HumanActionPtr get_current_action() const;
    // Ticks between two action choices and the exchange cooldown: ceil((1 / frequency) × 60).
    double get_action_choose_cooldown_as_ticks() const;
    double get_exchange_cooldown_as_ticks() const;
    // Removes every entry equal to `action` (same type, same target); the others keep their order.
    void stop_equal_actions(const HumanAction& action);
    // Removes every entry of that action type.
    void stop_actions_of_type(const HumanActionType* type);
    // Makes `action` the current one at once, unless the current one already equals it; the memory is trimmed
    // only at the human's next tick.
    void force_start_action(HumanActionPtr action);

    // The decision procedure, run once per trial tick after the creature's own handler.
    void on_human_tick(double tick, Rng& rng);

    void on_create() override;
    void on_end_step() override;
    void on_clean_up() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
    void field_names(std::vector<std::string>& names) const override;

private:
    void choose_action(Rng& rng);
    void trim_memory();
    static void report_empty_sampler(double total_weight, bool& reported, const char* message);

    bool reported_empty_exchange_sampler_ = false;
    bool reported_empty_action_sampler_ = false;
    bool reported_empty_fight_sampler_ = false;

    // Reused by every choice: the action types in their drawn order.
    std::vector<const HumanActionType*> ordered_types_;
};

// Ticks of a period given as a frequency per second: ceil((1 / frequency) × 60), 1 divided first. A frequency of
// 0 or below stands for "never": the period is infinite.
double human_period_as_ticks(double frequency_per_second);

// Registers the classes of obj_human, obj_human_player and obj_human_ai in the object table.
void register_human_objects();

}  // namespace qm
