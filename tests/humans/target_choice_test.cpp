/*
 * Tests how a human picks a target instance through choose_action_target and how on_got_attacked
 * decides whether it strikes back. The TargetChoice fixture places one human at (96, 96) with a
 * sight range of 300. It installs a weight expression that records the distance it is given and
 * returns 1, so each test can see which candidates were weighed and with what input. Draws are
 * checked in two ways: draws_since counts how far the generator advanced, and a twin generator
 * with the same seed replays the draw the code made.
 */
#include "humans/human_target_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "creatures/entity_label.h"
#include "humans/attack_actions.h"
#include "types_world.h"

namespace qm {
namespace {

using test::types::draws_since;
using test::types::spread_seed;
using test::types::expr;
using test::types::ExprInputs;

struct TargetChoice : test::types::TypesWorld {
    std::shared_ptr<obj_human> human;
    // The distance input of every weight evaluation, in the order the candidates were weighed.
    std::vector<double> seen_distances;

    TargetChoice() {
        open_trial();
        human = human_at(96, 96);
        human->sight_range = 300;
        // The weight is 1 for every candidate, so each candidate in sight qualifies and only the
        // recorded distances matter.
        configs->target_weight_approach_food =
            expr("target_weight_approach_food", [this](const ExprInputs& in) {
                seen_distances.push_back(in.distance);
                return 1.0;
            });
    }
    engine::InstanceId choose(engine::ObjectIndex object, Rng& rng) {
        return choose_action_target(*human, object, configs->target_weight_approach_food, rng);
    }
};

// The expected values follow (d - nearest) / (farthest - nearest), taken over the candidates in
// sight. For offsets 100, 200 and 300 that gives 0, 0.5 and 1. Equal distances give 0 rather than
// a division by zero. At 301 the food is beyond the sight range of 300, so it is neither weighed
// nor counted in the range.
TEST_F(TargetChoice, DistancesAreNormalisedBetweenTheNearestAndTheFarthestCandidateInSight) {
    struct Case {
        const char* name;
        std::vector<double> offsets;  // food to the right of the human, in pixels
        std::vector<double> normalised;
    };
    const std::vector<Case> cases = {
        {"three", {100, 200, 300}, {0, 0.5, 1}},
        {"listed in instance order", {300, 100, 200}, {1, 0, 0.5}},
        {"equal distances", {150, 150}, {0, 0}},
        {"one", {120}, {0}},
        {"at the sight range in, beyond it out", {300, 301, 100}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's food so that each case weighs only its own instances.
        engine::instance_destroy(engine::obj::obj_food);
        for (double dx : c.offsets) food_at(96 + dx, 96);
        seen_distances.clear();
        Rng rng(5);
        EXPECT_NE(choose(engine::obj::obj_food, rng), engine::noone);
        // The recorded order is the order the instances were created in, not the order of their
        // distances.
        EXPECT_EQ(seen_distances, c.normalised);
    }
}

// The near food is 100 px away and the far food 200 px, so their normalised distances are 0 and 1
// and their weights are 1 and 3. The single draw is rng_random(4) over the total of 4. A draw
// above 1 falls in the far food's share.
TEST_F(TargetChoice, OneDrawPicksByWeight) {
    // Near food weighs 1, far food 3 (weight 1 + 2 t).
    configs->target_weight_approach_food =
        expr("target_weight_approach_food", [](const ExprInputs& in) { return 1 + 2 * in.distance; });
    const engine::InstanceId near_food = food_at(196, 96);
    const engine::InstanceId far_food = food_at(96, 296);
    int picked_far = 0;
    for (int k = 1; k <= 40; ++k) {
        const double seed = spread_seed(k);
        // The twin starts from the same seed, so its first draw equals the draw choose makes.
        Rng rng(seed), twin(seed);
        const double r = twin.rng_random(4);
        const engine::InstanceId got = choose(engine::obj::obj_food, rng);
        EXPECT_EQ(got, engine::gt(r, 1) ? far_food : near_food) << "seed " << seed;
        // Exactly one draw is spent, whatever the pick.
        EXPECT_EQ(draws_since(seed, rng), 1);
        picked_far += got == far_food;
    }
    // Across 40 spread seeds each food is picked at least once, so the weighting is not fixed to
    // one side.
    EXPECT_GT(picked_far, 0);
    EXPECT_LT(picked_far, 40);
}

// In every case the generator's seed must stay 9 afterwards, which means no draw was spent when
// there was no candidate.
TEST_F(TargetChoice, NooneWithoutADrawWhenNothingQualifies) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no instance", [] {}},
        {"only out of sight", [this] { food_at(96 + 400, 96); }},
        {"no positive weight", [this] {
             food_at(100, 100);
             configs->target_weight_approach_food = test::types::constant("target_weight_approach_food", 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        Rng rng(9);
        EXPECT_EQ(choose(engine::obj::obj_food, rng), engine::noone);
        EXPECT_EQ(rng.seed, 9);
    }
}

// Searching obj_human finds both the player human and the AI human, but never the human doing the
// choosing.
TEST_F(TargetChoice, AHumanNeverChoosesItselfButAnyOtherHuman) {
    const auto player = human_at(96 + 64, 96, engine::obj::obj_human_player);
    const auto ai = human_at(96, 96 + 64);
    std::vector<engine::InstanceId> picks;
    for (int k = 1; k <= 30; ++k) {
        Rng rng(spread_seed(k));
        picks.push_back(choose(engine::obj::obj_human, rng));
    }
    for (engine::InstanceId p : picks) EXPECT_TRUE(p == player->id() || p == ai->id());
    // Over 30 seeds each of the two other humans must come up at least once.
    EXPECT_NE(std::count(picks.begin(), picks.end(), player->id()), 0);
    EXPECT_NE(std::count(picks.begin(), picks.end(), ai->id()), 0);
    // Alone, it finds nobody.
    engine::instance_destroy(*player);
    engine::instance_destroy(*ai);
    Rng rng(3);
    // With the other two destroyed, only the chooser remains, and it is excluded.
    EXPECT_EQ(choose(engine::obj::obj_human, rng), engine::noone);
}

struct CounterAttack : test::types::TypesWorld {
    std::shared_ptr<obj_human> human;
    CounterAttack() {
        open_trial();
        human = human_at(96, 96);
    }
};

// A flight never draws and never answers. A hit or a miss spends one draw against the chance that
// matches the attacker's kind, human or monster. A chance of 100 or more always answers and 0
// never does.
TEST_F(CounterAttack, AnswersAHitOrMissByChanceAndNeverAFlight) {
    struct Case {
        const char* name;
        bool by_human;
        FightOutcome outcome;
        double human_chance, monster_chance;
        bool attacks_back;
        int draws;
    };
    const std::vector<Case> cases = {
        {"flight", false, FO_flee, 100, 100, false, 0},
        {"monster hit, chance 100", false, FO_hit, 0, 100, true, 1},
        {"monster miss, chance 100", false, FO_miss, 0, 100, true, 1},
        {"monster hit, chance 0", false, FO_hit, 100, 0, false, 1},
        {"human hit, human chance 100", true, FO_hit, 100, 0, true, 1},
        {"human hit, human chance 0", true, FO_hit, 0, 100, false, 1},
        {"human hit, chance 1000", true, FO_miss, 1000, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The memory and the log are cleared so that each case sees only its own counter-attack.
        human->actions_in_memory.clear();
        capture.lines.clear();
        human->counter_attack_chance_against_human = c.human_chance;
        human->counter_attack_chance_against_monster = c.monster_chance;
        // A new attacker is created for each case at the same spot.
        const engine::InstanceId attacker = c.by_human ? human_at(160, 96)->id() : monster_at(160, 96)->id();
        Rng rng(21);
        on_got_attacked(*human, attacker, c.outcome, 7, rng);
        EXPECT_EQ(draws_since(21, rng), c.draws);
        if (!c.attacks_back) {
            EXPECT_TRUE(human->actions_in_memory.empty());
            EXPECT_TRUE(events().empty());
            continue;
        }
        ASSERT_EQ(human->actions_in_memory.size(), 1u);
        const HumanAction& front = *human->actions_in_memory[0];
        if (c.by_human) {
            ASSERT_EQ(front.type, HAT_attack_human);
            EXPECT_EQ(static_cast<const HA_AttackHuman&>(front).target_human, attacker);
        } else {
            ASSERT_EQ(front.type, HAT_attack_monster);
            EXPECT_EQ(static_cast<const HA_AttackMonster&>(front).target_monster, attacker);
        }
        // The single logged event names the human and its attacker.
        EXPECT_EQ(events(), std::vector<std::string>{EID(human->id()) + " starts to attack back when " + EID(attacker) +
                                                     " attacked them."});
    }
}

// The answer is given exactly when rng_random(100) falls below the chance of 40, which the twin
// generator replays.
TEST_F(CounterAttack, TheDrawDecidesAgainstTheChance) {
    human->counter_attack_chance_against_monster = 40;
    const engine::InstanceId monster = monster_at(160, 96)->id();
    int answered = 0;
    for (int k = 1; k <= 20; ++k) {
        const double seed = spread_seed(k);
        human->actions_in_memory.clear();
        Rng rng(seed), twin(seed);
        const bool expected = engine::lt(twin.rng_random(100), 40);
        on_got_attacked(*human, monster, FO_hit, 0, rng);
        EXPECT_EQ(!human->actions_in_memory.empty(), expected) << "seed " << seed;
        answered += expected;
    }
    // Both outcomes occur over the 20 seeds.
    EXPECT_GT(answered, 0);
    EXPECT_LT(answered, 20);
}

// Two actions are forced in first, then the counter-attack runs. Afterwards memory still holds two
// actions, with the monster attack at the front and the human attack behind it. The choice timer,
// set to 0 beforehand, is back at the full cooldown.
TEST_F(CounterAttack, ACounterAttackReplacesTheCurrentActionAndRestartsTheChoiceTimer) {
    const engine::InstanceId monster = monster_at(160, 96)->id();
    human->counter_attack_chance_against_monster = 100;
    human->force_start_action(std::make_shared<HA_AttackMonster>(monster));
    human->force_start_action(std::make_shared<HA_AttackHuman>(human_at(96, 160)->id()));
    human->action_choose_timer = 0;
    Rng rng(2);
    on_got_attacked(*human, monster, FO_hit, 0, rng);
    ASSERT_EQ(human->actions_in_memory.size(), 2u);
    EXPECT_EQ(human->actions_in_memory[0]->type, HAT_attack_monster);
    EXPECT_EQ(human->actions_in_memory[1]->type, HAT_attack_human);
    EXPECT_EQ(human->action_choose_timer, human->get_action_choose_cooldown_as_ticks());
}

}  // namespace
}  // namespace qm
