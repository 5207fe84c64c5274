// The action types, counter-attacks and exchanges at work in a ticking trial: what the humans choose, how they
// answer an attack and what an exchange between two neighbours does to their energy.
#include <gtest/gtest.h>

#include <memory>

#include "humans/human_actions.h"
#include "humans/human_exchange.h"
#include "types_world.h"

namespace qm {
namespace {

using test::types::constant;
using test::types::draws_since;

// Adds only_weight, which leaves exactly one action type with a nonzero weight.
struct TypesInTrial : test::types::TypesWorld {
    // Every action weight 0 but the one given.
    void only_weight(ConfigExpression GameConfigurations::*field) {
        // All nine action weights, explore included, are set here. The given one becomes 1 and the
        // rest 0.
        for (ConfigExpression GameConfigurations::*w :
             {&GameConfigurations::weight_approach_food, &GameConfigurations::weight_approach_monster,
              &GameConfigurations::weight_approach_human, &GameConfigurations::weight_avoid_monster,
              &GameConfigurations::weight_avoid_human, &GameConfigurations::weight_attack_monster,
              &GameConfigurations::weight_attack_human, &GameConfigurations::weight_exchange_with_human,
              &GameConfigurations::weight_explore})
            (*configs).*w = constant("w", w == field ? 1 : 0);
    }
};

TEST_F(TypesInTrial, AHumanStrikesBackAtAMonsterThatHitIt) {
    open_trial(false);
    configs->human_counter_attack_chance_against_monster = constant("c", 100);
    const auto human = human_at(160, 160);
    const auto monster = monster_at(224, 160);
    // With FO_hit as the sampler's only entry, the monster's attack always hits, so the human's
    // answer depends only on its chance of 100.
    monster->fight_action_sampler.clear();
    monster->fight_action_sampler.add(FO_hit, 1);
    capture.lines.clear();
    Rng rng(11);
    monster->attack_creature(*human, 0, rng);
    EXPECT_EQ(draws_since(11, rng), 2);  // the fight's outcome, then the human's answer
    // The counter-attack becomes the human's current action at once and targets the monster that
    // hit it.
    ASSERT_NE(human->get_current_action(), nullptr);
    EXPECT_EQ(human->get_current_action()->type, HAT_attack_monster);
    EXPECT_EQ(static_cast<const HA_AttackMonster&>(*human->get_current_action()).target_monster, monster->id());
    bool logged = false;
    for (const std::string& line : events()) logged |= line.find(" starts to attack back when ") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Each case sets one weight to 1 and ticks once. The monster is 64 px away, inside the attack
// range of 90, and the food lies within the sight range of 1000, so every type has a target.
TEST_F(TypesInTrial, TheOnlyWeightedTypeGivesTheActionOnTheFirstTick) {
    struct Case {
        ConfigExpression GameConfigurations::*weight;
        const HumanActionType* const* type;
    };
    const Case cases[] = {
        {&GameConfigurations::weight_attack_monster, &HAT_attack_monster},
        {&GameConfigurations::weight_avoid_monster, &HAT_avoid_monster},
        {&GameConfigurations::weight_approach_food, &HAT_approach_food},
        {&GameConfigurations::weight_explore, &HAT_explore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((*c.type)->debug_name);
        // Clears the previous case's instances before its trial is opened again.
        engine::instances_end_game();
        engine::instances_collect();
        only_weight(c.weight);
        configs->human_sight_range = constant("sight", 1000);
        configs->human_exploration_range = constant("exploration", 200);
        // Opened as an auto-run, so the ticker drives the humans' choices.
        open_trial(true);
        const auto human = human_at(160, 160);
        human->energy = 4;
        human->set_traits(PersonalityTraits{});
        human->attack_range = 90;
        monster_at(224, 160);
        food_at(400, 400);
        Trial->ticker.tick();
        ASSERT_NE(human->get_current_action(), nullptr);
        EXPECT_EQ(human->get_current_action()->type, *c.type);
    }
}

// The two humans stand 64 px apart. Both only give, and the back chance is 100. After five ticks
// each has gained the collaboration energy once, from 5 to 6.
TEST_F(TypesInTrial, TwoNeighboursWhoBothGiveGainTogetherOnce) {
    only_weight(&GameConfigurations::weight_exchange_with_human);
    configs->exchange_give_weight = constant("give", 1);
    configs->exchange_take_weight = constant("take", 0);
    configs->exchange_back_chance = constant("back", 100);
    configs->exchange_collaboration_energy_gain = 1;
    configs->exchange_frequency = 0.5;  // 120 ticks between exchanges
    open_trial(true);
    const auto a = human_at(96, 96);
    const auto b = human_at(160, 96);
    a->energy = b->energy = 5;
    for (int t = 0; t < 5; ++t) Trial->ticker.tick();
    EXPECT_EQ(a->energy, 6);
    EXPECT_EQ(b->energy, 6);
    // Timers above 100 show that the exchange cooldown started right after the single exchange,
    // which is what keeps a second one from happening.
    EXPECT_GT(a->exchange_cooldown_timer, 100);
    EXPECT_GT(b->exchange_cooldown_timer, 100);
    for (const auto& h : {a, b}) {
        ASSERT_NE(h->get_current_action(), nullptr);
        EXPECT_EQ(h->get_current_action()->type, HAT_exchange_with_human);
    }
}

}  // namespace
}  // namespace qm
