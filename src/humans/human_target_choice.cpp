/*
 * Picks approach and avoid targets, and handles counter-attacks. choose_action_target makes two
 * passes over the object's instances. The first records the distance of each candidate in sight
 * and finds the nearest and farthest. The second turns each recorded distance into a value from 0
 * to 1 and adds the configured weight to a shared sampler, from which one id is drawn.
 * on_got_attacked draws a percentage against the chance for the attacker's kind and forces an
 * attack back.
 */
#include "humans/human_target_choice.h"

#include <memory>
#include <optional>
#include <vector>

#include "creatures/entity_label.h"
#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "humans/attack_actions.h"
#include "humans/obj_human.h"
#include "random/weighted_random_sampler.h"
#include "trial/obj_trial.h"

namespace qm {

engine::InstanceId choose_action_target(obj_human& human, engine::ObjectIndex object,
                                        const ConfigExpression& target_weight_fn, Rng& rng) {
    // Shared by every human and kept between calls, so that a choice allocates nothing once warmed up.
    static std::vector<std::optional<double>> distances;
    static WeightedRandomSampler<engine::InstanceId> sampler;

    const int n = engine::instance_number(object);
    // distances only grows. Each call resets its first n slots before use, so values from earlier
    // calls are never read.
    if (distances.size() < static_cast<std::size_t>(n)) distances.resize(static_cast<std::size_t>(n));

    std::optional<double> smallest;
    std::optional<double> largest;
    for (int i = 0; i < n; ++i) {
        std::optional<double>& slot = distances[static_cast<std::size_t>(i)];
        slot.reset();
        const engine::InstanceId id = engine::instance_find(object, i);
        if (id == human.id()) continue;
        const std::shared_ptr<engine::Instance> candidate = engine::instance_get(id);
        if (!candidate) continue;
        const double d = engine::point_distance(human.x, human.y, candidate->x, candidate->y);
        // Candidates beyond sight_range leave their slot empty and take no part in the
        // normalisation.
        if (engine::gt(d, human.sight_range)) continue;
        slot = d;
        if (!smallest || engine::lt(d, *smallest)) smallest = d;
        if (!largest || engine::gt(d, *largest)) largest = d;
    }

    const engine::RValue energy_level(human.energy / human.energy_max);
    sampler.clear();
    for (int i = 0; i < n; ++i) {
        const std::optional<double>& d = distances[static_cast<std::size_t>(i)];
        if (!d) continue;
        // Candidates at 20, 50 and 80 give t = 0, 0.5 and 1. A single candidate, or several at one
        // distance, give t = 0.
        const double t = engine::eq(*smallest, *largest) ? 0.0 : (*d - *smallest) / (*largest - *smallest);
        const double weight = target_weight_fn.number(human.personality_traits, energy_level, engine::RValue(t));
        // The id is looked up again by index, so this pass relies on the instance list being the
        // same as in the first.
        sampler.add(engine::instance_find(object, i), weight);
    }
    return sampler.get(engine::noone, &rng);
}

void on_got_attacked(obj_human& human, engine::InstanceId attacker, FightOutcome outcome, double /*tick*/,
                     Rng& rng) {
    if (outcome == FO_flee) return;
    const std::shared_ptr<engine::Instance> attacking = engine::instance_get(attacker);
    // A vanished attacker gives no_object, so the monster chance applies. Even on success no
    // action starts, since neither branch matches, yet the log line is still written.
    const engine::ObjectIndex kind = attacking ? attacking->object_index() : engine::no_object;
    const bool by_human = kind != engine::no_object && engine::object_is_or_descends(kind, engine::obj::obj_human);
    const double chance =
        by_human ? human.counter_attack_chance_against_human : human.counter_attack_chance_against_monster;
    // The draw must be strictly below the chance: with a chance of 25, a draw of exactly 25
    // refuses.
    const double r = rng.rng_random(100);
    if (!engine::lt(r, chance)) return;

    if (kind != engine::no_object && engine::object_is_or_descends(kind, engine::obj::obj_monster))
        human.force_start_action(std::make_shared<HA_AttackMonster>(attacker));
    else if (by_human)
        human.force_start_action(std::make_shared<HA_AttackHuman>(attacker));
    if (trial_exists())
        Trial->log_event(EID(human.id()) + " starts to attack back when " + EID(attacker) + " attacked them.");
}

}  // namespace qm
