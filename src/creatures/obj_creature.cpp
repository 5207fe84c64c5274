/*
 * The simulation side of a creature: its Create handler sets up energy, attack and animation state
 * and registers a tick handler with the trial's ticker, and a dying figure is left when it is
 * destroyed. Each tick the handler destroys a creature whose energy is at or below 0; otherwise it
 * counts the attack cooldown down, raises energy_changed_event on a change and shifts the two-tick
 * position history. read_field, write_field and field_names expose fields by name after
 * obj_entity's own, and only energy, energy_max and attack_cooldown_timer are writable here.
 */
#include "creatures/obj_creature.h"

#include <cmath>

#include "creatures/creature_configs.h"
#include "creatures/creature_pathfinding.h"
#include "engine/compare.h"
#include "engine/global_random.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "presentation/obj_creature_death_animation.h"
#include "trial/obj_trial.h"

namespace qm {

void obj_creature::on_create() {
    // The parent's Create runs first, so the trial check and id_hash are in place before the tick
    // handler is registered.
    obj_entity::on_create();
    creature_sprites = CreatureSprites{};
    draw_outline = false;
    shadow_radius = 32;
    energy_max = 5;
    energy = energy_max;
    // energy_previous matches energy so the first tick announces no change.
    energy_previous = energy;
    // The first facing is presentation: the global generator, never the trial's.
    image_xscale = engine::irandom(1) < 0.5 ? 1 : -1;
    animated_xscale = image_xscale;
    animated_yscale = image_yscale;
    // Both history pairs start at the creation point, so the End Step sees no movement before the
    // first tick.
    x_on_previous_tick = x;
    y_on_previous_tick = y;
    x_on_current_tick = x;
    y_on_current_tick = y;
    time_spend_standing = 0;
    animation.reset();
    animation_timer = 0;
    animation_time = 0;
    animation_direction = 0;
    attack_animation_offset_x = 0;
    attack_animation_offset_y = 0;
    attack_cooldown_timer = 0;
    // (sqrt(2) + 0.25) * 64 ≈ 106.5 pixels, which covers a diagonal neighbour 64 pixels off on
    // each axis (about 90.5 away).
    attack_range = (std::sqrt(2.0) + 0.25) * 64;
    got_attacked_event.clear();
    attack_times_per_creature.clear();
    energy_changed_event.clear();
    animation_started_event.clear();
    // Emptied here; the concrete creature fills the sampler after this returns.
    fight_action_sampler.clear();
    first_attack_damage = 1;
    normal_attack_damage = 1;
    attacker_energy_gain = 1;
    // The ticker holds this instance while the handler is registered, so `this` outlives every call.
    Trial->ticker.on_tick(*this, [this](double tick, Rng* rng) { on_creature_tick(tick, rng); });
}

void obj_creature::_creature_initialize(double energy_max_arg, double energy_arg) {
    energy_max = energy_max_arg;
    energy = energy_arg;
    energy_previous = energy;
}

// le lets a timer at 0, within tolerance of it, or below it allow an attack.
bool obj_creature::can_attack_creature() const { return engine::le(attack_cooldown_timer, 0); }

double obj_creature::get_attack_cooldown_as_ticks() const {
    // A frequency of 0 gives an infinite period (the creature attacks once); the timer stays a double for it.
    return std::ceil((1.0 / creature_configs().attack_frequency) * 60.0);
}

void obj_creature::start_animation(CreatureAnimation new_animation, double time, double direction) {
    // In an auto-run the animation state stays as it is and animation_started_event does not fire.
    if (trial_is_auto_run()) return;
    animation = new_animation;
    // A new animation restarts the timer even while an earlier one is still running.
    animation_timer = 0;
    animation_time = time;
    animation_direction = direction;
    if (new_animation == CA_attack || new_animation == CA_attack_missed) {
        // The lunge adds to whatever is left of an earlier one.
        attack_animation_offset_x += engine::lengthdir_x(30, direction);
        attack_animation_offset_y += engine::lengthdir_y(30, direction);
    }
    // Listeners are told after the state is set, so they can read the new animation.
    animation_started_event.invoke(new_animation, time, direction);
}

void obj_creature::on_creature_tick(double /*tick*/, Rng* /*rng*/) {
    // Checked before anything else, so a dead creature neither counts down its cooldown nor
    // announces its last energy change.
    if (engine::le(energy, 0)) {
        // Gone at once: the ticker skips this instance's later handlers in this very pass.
        engine::instance_destroy(*this);
        return;
    }
    // Counts down by one per tick; a timer below 1 ends up negative, which can_attack_creature
    // still treats as ready.
    if (engine::gt(attack_cooldown_timer, 0)) attack_cooldown_timer -= 1;
    if (!engine::eq(energy, energy_previous)) energy_changed_event.invoke();
    energy_previous = energy;
    // The current pair becomes the previous one and x, y as they stand now become current; the End
    // Step compares the two pairs to tell standing from walking.
    x_on_previous_tick = x_on_current_tick;
    y_on_previous_tick = y_on_current_tick;
    x_on_current_tick = x;
    y_on_current_tick = y;
}

void obj_creature::on_destroy() {
    obj_entity::on_destroy();
    // The figure is made after the parent's destroy handling, at the creature's position and
    // depth.
    creature_create_death_animation(*this);
}

void obj_creature::on_clean_up() {
    obj_entity::on_clean_up();
    attack_times_per_creature.clear();
    // The walk of a creature that is gone is of no use to anyone; forgetting it keeps the store flat.
    creature_pathfinding_forget(id());
}

engine::InstanceId creature_create_death_animation(const obj_creature& creature) {
    // Auto-runs draw nothing, so no figure is made.
    if (trial_is_auto_run()) return engine::noone;
    // The dying figure belongs to the world presentation; a build without it leaves no figure.
    if (!engine::object_info(engine::obj::obj_creature_death_animation).factory) return engine::noone;
    const auto figure = engine::instance_create(creature.x, creature.y, creature.depth(),
                                                engine::obj::obj_creature_death_animation);
    // The figure shows the creature's dead sprite facing the way the creature faced.
    if (const auto animation = std::dynamic_pointer_cast<obj_creature_death_animation>(figure)) {
        animation->initialize(creature.creature_sprites.dead, creature.image_xscale);
    } else {
        figure->sprite_index = creature.creature_sprites.dead;
        figure->image_xscale = engine::sign(creature.image_xscale);
    }
    return figure->id();
}

namespace {

// An absent animation reads as a default RValue, a present one as its enum value in an int64.
engine::RValue optional_animation(const std::optional<CreatureAnimation>& a) {
    return a ? engine::RValue::int64(static_cast<int64_t>(*a)) : engine::RValue();
}

}  // namespace

bool obj_creature::read_field(std::string_view name, engine::RValue& out) const {
    // The parent's fields are tried first, so a name it knows never reaches this list.
    if (obj_entity::read_field(name, out)) return true;
    if (name == "energy") out = energy;
    else if (name == "energy_max") out = energy_max;
    else if (name == "energy_previous") out = energy_previous;
    else if (name == "draw_outline") out = draw_outline;
    else if (name == "shadow_radius") out = shadow_radius;
    else if (name == "animation") out = optional_animation(animation);
    else if (name == "animation_timer") out = animation_timer;
    else if (name == "animation_time") out = animation_time;
    else if (name == "animation_direction") out = animation_direction;
    else if (name == "attack_animation_offset_x") out = attack_animation_offset_x;
    else if (name == "attack_animation_offset_y") out = attack_animation_offset_y;
    else if (name == "attack_cooldown_timer") out = attack_cooldown_timer;
    else if (name == "attack_range") out = attack_range;
    else if (name == "first_attack_damage") out = first_attack_damage;
    else if (name == "normal_attack_damage") out = normal_attack_damage;
    else if (name == "attacker_energy_gain") out = attacker_energy_gain;
    else return false;
    return true;
}

bool obj_creature::write_field(std::string_view name, const engine::RValue& value) {
    if (obj_entity::write_field(name, value)) return true;
    // Written values are converted with to_real; every other field in this class is read-only by
    // name and returns false.
    if (name == "energy") energy = value.to_real();
    else if (name == "energy_max") energy_max = value.to_real();
    else if (name == "attack_cooldown_timer") attack_cooldown_timer = value.to_real();
    else return false;
    return true;
}

void obj_creature::field_names(std::vector<std::string>& names) const {
    // Parent names come first, in the same order read_field tries them.
    obj_entity::field_names(names);
    names.insert(names.end(), {"energy", "energy_max", "energy_previous", "draw_outline", "shadow_radius",
                               "animation", "animation_timer", "animation_time", "animation_direction",
                               "attack_animation_offset_x", "attack_animation_offset_y", "attack_cooldown_timer",
                               "attack_range", "first_attack_damage", "normal_attack_damage",
                               "attacker_energy_gain"});
}

}  // namespace qm
