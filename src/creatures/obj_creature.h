// Everything in a trial's world that has energy and can fight: the humans and the monsters derive from it.
// A creature registers its tick handler with the trial's ticker in its Create handler (so a child's own tick
// handler, registered after the parent's Create handler, always runs after it in a tick); the handler counts the
// attack cooldown down, announces energy changes and removes the creature once its energy has reached 0, in
// which case the ticker drops the creature's other handlers in the same pass.
//
// Frame-time presentation (End Step, Draw, footstep messages) lives in obj_creature_presentation.cpp.
#pragma once

#include <map>
#include <optional>

#include "creatures/creature_enums.h"
#include "creatures/creature_event.h"
#include "creatures/creature_sprites.h"
#include "creatures/obj_entity.h"
#include "random/rng.h"
#include "random/weighted_random_sampler.h"
#include "trial/trial_entities.h"

namespace qm {

class obj_creature : public obj_entity, public TrialEnergySource {
public:
    CreatureSprites creature_sprites;
    bool draw_outline = false;
    double shadow_radius = 32;
    double energy_max = 5;
    double energy = 5;
    // The energy at the end of the creature's previous tick; a difference is announced once per tick.
    double energy_previous = 5;
    double animated_xscale = 1;
    double animated_yscale = 1;
    // Positions at the creature's last two ticks (before that tick's movement).
    double x_on_previous_tick = 0;
    double y_on_previous_tick = 0;
    double x_on_current_tick = 0;
    double y_on_current_tick = 0;
    double time_spend_standing = 0;  // frames
    // The side (1 right, -1 left) the End Step last turned the creature to; 0 before its first End Step.
    double last_facing = 0;
    // The one-shot animation shown (frames); none when empty.
    std::optional<CreatureAnimation> animation;
    double animation_timer = 0;
    double animation_time = 0;
    double animation_direction = 0;
    double attack_animation_offset_x = 0;
    double attack_animation_offset_y = 0;
    // Ticks left before the creature may attack again; stays a double (an attack frequency of 0 makes it infinite).
    double attack_cooldown_timer = 0;
    // Pixels between attacker and target at which an attack is possible: a diagonal neighbour cell is in range.
    double attack_range = 0;

    // (attacker, outcome, tick, the ticker's generator): invoked on the target of every attack.
    CreatureEvent<engine::InstanceId, FightOutcome, double, Rng&> got_attacked_event;
    // Invoked by the tick handler when the energy differs from the previous tick's.
    CreatureEvent<> energy_changed_event;
    // (animation, time in frames, direction in degrees): invoked by start_animation.
    CreatureEvent<CreatureAnimation, double, double> animation_started_event;

    // Instance id of each creature this one attacked -> tick of its latest attack on it. Ordered by id.
    std::map<engine::InstanceId, double> attack_times_per_creature;
    // Every attack of this creature draws its outcome from here; the concrete creature fills it.
    WeightedRandomSampler<FightOutcome> fight_action_sampler;
    double first_attack_damage = 1;
    double normal_attack_damage = 1;
    double attacker_energy_gain = 1;

    // The starting energy is no change: energy_previous takes it too.
    void _creature_initialize(double energy_max_arg, double energy_arg);
    bool can_attack_creature() const;
    // ceil(60 / attack_frequency): ticks between two attacks.
    double get_attack_cooldown_as_ticks() const;
    // Does nothing in an auto-run.
    void start_animation(CreatureAnimation new_animation, double time, double direction);
    // One attack on `target`; see creature_fights.cpp. No precondition is checked.
    FightOutcome attack_creature(obj_creature& target, double tick, Rng& rng);

    // The creature's tick handler.
    void on_creature_tick(double tick, Rng* rng);

    double get_energy() const override { return energy; }
    double get_energy_max() const override { return energy_max; }

    void on_create() override;
    void on_destroy() override;
    void on_clean_up() override;
    // Presentation, per frame (obj_creature_presentation.cpp).
    void on_end_step() override;
    void on_draw() override;
    void on_broadcast(std::string_view message) override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
    void field_names(std::vector<std::string>& names) const override;
};

// Leaves the dying figure of a destroyed creature in its place; noone in an auto-run (nothing is made) and
// when this build has no dying-figure object.
engine::InstanceId creature_create_death_animation(const obj_creature& creature);

}  // namespace qm
