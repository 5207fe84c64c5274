/*
 * Checks the attack actions by ticking them directly on a human in an 8 by 8 open trial. The first
 * tick clears the human's attack cooldown once. After that, the action ends if the target is gone
 * or out of range, and otherwise strikes whenever the cooldown has run out. Strikes are the only
 * steps that draw from the action's generator. A strike that ends in flight replaces the attack in
 * memory with an avoidance of the same target, reusing one already remembered.
 */
#include "humans/attack_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions_world.h"
#include "humans/avoid_actions.h"

namespace qm {
namespace {

using test::actions::centre;

// A configuration expression that always yields value; it replaces the fight weights of the shared
// test configuration.
ConfigExpression constant(const char* field, double value) {
    return ConfigExpression(field, [value] { return engine::RValue(value); });
}

struct AttackActions : test::actions::ActionsWorld {
    // Every test gets its own 8 by 8 open level, initialised but not ticking by itself.
    void SetUp() override { make_trial(std::vector<std::string>(8, "........")); }

    // Every strike of the humans made from now on ends in flight.
    void strikes_flee() {
        // With hit weight 0, flee weight 1 and the miss weight already 0 in the shared
        // configuration, flight is the only outcome left.
        configs->human_fight_hit_weight = constant("human_fight_hit_weight", 0);
        configs->human_fight_flee_weight = constant("human_fight_flee_weight", 1);
    }
};

TEST_F(AttackActions, FirstTickClearsTheCooldownThenTestsRange) {
    struct Case {
        const char* name;
        double target_dx;  // from the human, in pixels
        bool destroyed;
        bool goes_on;
        double cooldown_after;
        double damage;
    };
    // A diagonal neighbour stands within the attack range; two cells in a straight line do not. The cooldown
    // starts at 30; a strike restarts it at 60 and takes the first-attack damage of 1 from the target.
    const std::vector<Case> cases = {
        {"gone before the first tick", 64, true, false, 30, 0},
        {"out of range", 128, false, false, 0, 0},
        {"in range", 64, false, true, 60, 1},
    };
    for (const Case& c : cases) {
        auto h = human(centre(2), centre(2));
        // The target stands one row below and 64 or 128 pixels to the side, so 64 makes it the
        // diagonal neighbour.
        auto m = monster(h->x + c.target_dx, h->y + 64);
        auto action = in_front(*h, std::make_shared<HA_AttackMonster>(m->id()));
        h->attack_cooldown_timer = 30;
        const double energy_before = m->energy;
        // Destroyed before the first tick, the target ends the action without marking the first
        // tick done and without touching the cooldown of 30.
        if (c.destroyed) engine::instance_destroy(*m);
        Rng rng(11);
        // Out of range still leaves the cooldown at 0, because the clearing comes before the range
        // test.
        EXPECT_EQ(action->tick(*h, 0, rng), c.goes_on) << c.name;
        EXPECT_EQ(action->first_tick_done, !c.destroyed) << c.name;
        EXPECT_DOUBLE_EQ(h->attack_cooldown_timer, c.cooldown_after) << c.name;
        EXPECT_DOUBLE_EQ(m->energy, energy_before - c.damage) << c.name;
        EXPECT_EQ(rng.seed != 11, c.goes_on) << c.name << ": only a strike draws";
        engine::instance_destroy(*h);
        if (m->exists()) engine::instance_destroy(*m);
    }
}

TEST_F(AttackActions, StrikesOnlyWhenTheCooldownHasRunOut) {
    auto h = human(centre(2), centre(2));
    auto m = monster(centre(3), centre(3));
    auto action = in_front(*h, std::make_shared<HA_AttackMonster>(m->id()));
    Rng rng(4);
    // The target is a diagonal neighbour, so the first tick clears the cooldown and strikes, which
    // restarts it.
    ASSERT_TRUE(action->tick(*h, 0, rng));
    const double energy_after_strike = m->energy;
    const double seed_after_strike = rng.seed;
    // The cooldown restarted by the strike is still running, so this tick neither strikes nor
    // draws.
    ASSERT_TRUE(action->tick(*h, 1, rng));
    EXPECT_DOUBLE_EQ(m->energy, energy_after_strike);
    EXPECT_EQ(rng.seed, seed_after_strike) << "no strike, no draw";
    // A remembered attack that comes back does not clear the cooldown again.
    h->attack_cooldown_timer = 5;
    ASSERT_TRUE(action->tick(*h, 2, rng));
    // The timer stays at 5: the clearing is tied to first_tick_done, and this tick does not count
    // the timer down.
    EXPECT_DOUBLE_EQ(h->attack_cooldown_timer, 5);
    h->attack_cooldown_timer = 0;
    ASSERT_TRUE(action->tick(*h, 3, rng));
    // With the cooldown at 0, the attack strikes again.
    EXPECT_LT(m->energy, energy_after_strike);
}

TEST_F(AttackActions, FlightHandsOverToAnAvoidanceOfTheSameTarget) {
    strikes_flee();
    for (bool avoid_remembered : {false, true}) {
        for (bool of_monster : {true, false}) {
            auto h = human(centre(2), centre(2));
            std::shared_ptr<obj_creature> target =
                of_monster ? std::shared_ptr<obj_creature>(monster(centre(3), centre(2))) : human(centre(3), centre(2));
            HumanActionPtr remembered;
            if (avoid_remembered) {
                remembered = of_monster ? HumanActionPtr(std::make_shared<HA_AvoidMonster>(target->id()))
                                        : HumanActionPtr(std::make_shared<HA_AvoidHuman>(target->id()));
                in_front(*h, remembered);
            }
            HumanActionPtr attack = of_monster ? HumanActionPtr(std::make_shared<HA_AttackMonster>(target->id()))
                                               : HumanActionPtr(std::make_shared<HA_AttackHuman>(target->id()));
            in_front(*h, attack);
            std::weak_ptr<HumanAction> watch = attack;
            attack = nullptr;  // the memory holds the only reference, as during a human's own tick
            Rng rng(2);
            const std::string name = std::string(of_monster ? "monster" : "human") +
                                     (avoid_remembered ? ", avoidance remembered" : ", no avoidance remembered");
            // The strike ends in flight, so the tick swaps the attack for an avoidance and still
            // returns true.
            EXPECT_TRUE(h->actions_in_memory.front()->tick(*h, 0, rng)) << name;
            EXPECT_TRUE(watch.expired()) << name << ": the attack left the memory";
            // Only one action remains: a remembered avoidance is reused rather than having a new
            // one added beside it.
            ASSERT_EQ(h->actions_in_memory.size(), 1u) << name;
            const HumanActionPtr front = h->actions_in_memory.front();
            EXPECT_EQ(front->type, of_monster ? HAT_avoid_monster : HAT_avoid_human) << name;
            if (of_monster)
                EXPECT_EQ(static_cast<HA_AvoidMonster&>(*front).target_monster, target->id()) << name;
            else
                EXPECT_EQ(static_cast<HA_AvoidHuman&>(*front).target_human, target->id()) << name;
            if (avoid_remembered) { EXPECT_EQ(front, remembered) << name << ": the remembered avoidance goes on"; }
            engine::instance_destroy(*h);
            engine::instance_destroy(*target);
        }
    }
}

TEST_F(AttackActions, EqualityIsTheSameTarget) {
    auto a = human(centre(2), centre(2));
    auto b = human(centre(4), centre(2));
    EXPECT_TRUE(human_actions_equal(HA_AttackHuman(a->id()), HA_AttackHuman(a->id())));
    EXPECT_FALSE(human_actions_equal(HA_AttackHuman(a->id()), HA_AttackHuman(b->id())));
    EXPECT_FALSE(human_actions_equal(HA_AttackHuman(a->id()), HA_AttackMonster(a->id())));
    // The debug string names the type and the target's label.
    EXPECT_EQ(HA_AttackHuman(b->id()).debug_string(false), "Attack Human " + trial_entity_label(*b, false));
}

}  // namespace
}  // namespace qm
