#include "creatures/creature_fights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/creature_configs.h"
#include "creatures/entity_label.h"
#include "engine/compare.h"
#include "engine/global_random.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "presentation/fx_attack_hit_effect.h"
#include "presentation/sfx.h"
#include "trial/obj_trial.h"
#include "util/instance_helpers.h"

namespace qm {

namespace {

// The fixed texts of the fight log.
constexpr const char* kHit = " hit ";
constexpr const char* kFor = " for ";
constexpr const char* kDamageAndHealed = " damage and healed ";
constexpr const char* kFirstAttackerBenefit = " (first attacker's benefit).";
constexpr const char* kFullStop = ".";
constexpr const char* kTriedToAttack = " tried to attack ";
constexpr const char* kButMissed = " but missed.";
constexpr const char* kFleesFrom = " flees from a fight with ";
constexpr const char* kKilled = " killed ";
constexpr const char* kAndGained = " and gained ";
constexpr const char* kEnergyForIt = " energy for it.";

// Frames of the lunge and reaction animations.
constexpr double kHitAttackFrames = 10;
constexpr double kHitHurtFrames = 20;
constexpr double kMissAttackFrames = 20;
constexpr double kMissDuckFrames = 10;

// Sound assets of hits and misses, in their order of choice.
constexpr int kHitSounds[] = {12, 0};
constexpr int kMissSounds[] = {1, 10, 16, 7, 20, 22, 17};

// A sound of the list chosen with the global generator: presentation only, never the trial's draws.
template <std::size_t N>
int choose_sound(const int (&sounds)[N]) {
    return sounds[static_cast<std::size_t>(engine::irandom(static_cast<double>(N - 1)))];
}

std::string number_text(double value) { return engine::RValue(value).to_string(); }

bool shown() { return !trial_is_auto_run(); }

void log_fight(const std::string& text) {
    if (trial_exists()) Trial->log_event(text);
}

std::optional<double> attack_time_on(const obj_creature& attacker, const obj_creature& target) {
    const auto it = attacker.attack_times_per_creature.find(target.id());
    if (it == attacker.attack_times_per_creature.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<double> creatures_get_last_attack_time(const obj_creature& a, const obj_creature& b) {
    const std::optional<double> t1 = attack_time_on(a, b);
    const std::optional<double> t2 = attack_time_on(b, a);
    if (!t1) return t2;
    if (!t2) return t1;
    return std::max(*t1, *t2);
}

bool creature_is_within_attack_range(const obj_creature& a, const obj_creature& b) {
    // A range that is not a number compares false, so no attack is possible.
    const double d = engine::point_distance(a.x, a.y, b.x, b.y);
    return !std::isnan(a.attack_range) && engine::le(d, a.attack_range);
}

FightOutcome obj_creature::attack_creature(obj_creature& target, double tick, Rng& rng) {
    const double energy_before = target.energy;
    const std::optional<double> last = creatures_get_last_attack_time(*this, target);
    const double window =
        std::max(get_attack_cooldown_as_ticks(), target.get_attack_cooldown_as_ticks()) + kFightWindowExtraTicks;
    const bool is_first_attack = !last || engine::gt(tick - *last, window);
    const bool either_is_player =
        object_is_ancestor_or_child(object_index(), {engine::obj::obj_human_player}) ||
        object_is_ancestor_or_child(target.object_index(), {engine::obj::obj_human_player});
    const bool attacker_is_human = object_is_ancestor_or_child(object_index(), {engine::obj::obj_human});

    // The one draw of the ticker's generator an attack takes (none when no outcome has weight).
    const FightOutcome outcome = fight_action_sampler.get(FO_flee, &rng);
    switch (outcome) {
        case FO_hit: {
            const double damage = is_first_attack ? first_attack_damage : normal_attack_damage;
            target.energy = target.energy - damage;
            const double gain = damage * attacker_energy_gain;
            energy = energy + gain;
            energy = std::min(energy, energy_max);
            if (shown()) {
                log_fight(EID(id()) + kHit + EID(target.id()) + kFor + number_text(damage) + kDamageAndHealed +
                          number_text(gain) + (is_first_attack ? kFirstAttackerBenefit : kFullStop));
                start_animation(CA_attack, kHitAttackFrames, engine::point_direction(x, y, target.x, target.y));
                target.start_animation(CA_hurt, kHitHurtFrames, engine::point_direction(target.x, target.y, x, y));
                // The flash lands near the middle of the one hit; both offsets come from the global generator.
                const engine::Instance::Bbox box = target.bbox();
                const double hit_x = (box.left + box.right) / 2 + engine::random_range(-5, 5);
                const double hit_y = (box.top + box.bottom) / 2 + engine::random_range(-5, 5);
                fx_create_attack_hit_effect(hit_x, hit_y);
                const int sound = choose_sound(kHitSounds);
                sfx_world_play(sound, either_is_player, engine::random_range(0.8, 1.2));
            }
            break;
        }
        case FO_miss:
            if (shown()) {
                log_fight(EID(id()) + kTriedToAttack + EID(target.id()) + kButMissed);
                start_animation(CA_attack_missed, kMissAttackFrames,
                                engine::point_direction(x, y, target.x, target.y));
                target.start_animation(CA_duck, kMissDuckFrames, engine::point_direction(target.x, target.y, x, y));
                const int sound = choose_sound(kMissSounds);
                sfx_world_play(sound, either_is_player, engine::random_range(0.7, 1.4));
            }
            break;
        case FO_flee:
            // What the attacker does next is its caller's business.
            if (shown()) log_fight(EID(id()) + kFleesFrom + EID(target.id()) + kFullStop);
            break;
    }

    // A miss or a flight counts as an attack too: it is recorded and restarts the cooldown.
    attack_times_per_creature[target.id()] = tick;
    attack_cooldown_timer = get_attack_cooldown_as_ticks();
    target.got_attacked_event.invoke(id(), outcome, tick, rng);

    // Only the blow that takes the target from above 0 to 0 or less is a kill, so it is rewarded once.
    if (engine::le(target.energy, 0) && engine::gt(energy_before, 0)) {
        double kill_gain = 0;
        if (attacker_is_human) {
            const GameConfigurations& c = creature_configs();
            kill_gain = object_is_ancestor_or_child(target.object_index(), {engine::obj::obj_human})
                            ? c.human_energy_gain_kill_human
                            : c.human_energy_gain_kill_monster;
        }
        if (!engine::eq(kill_gain, 0)) {
            energy = energy + kill_gain;
            energy = std::min(energy, energy_max);
        }
        if (shown())
            log_fight(EID(id()) + kKilled + EID(target.id()) + kAndGained + number_text(kill_gain) + kEnergyForIt);
    }
    return outcome;
}

}  // namespace qm
