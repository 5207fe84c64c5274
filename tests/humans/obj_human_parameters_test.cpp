// What a human derives from its traits and energy level, when it does so, its movement speed, and its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creatures/creature_enums.h"
#include "human_world.h"

namespace qm::test::core {
namespace {

using Member = ConfigExpression GameConfigurations::*;

// Fixture that counts how often expressions are evaluated, so tests can check both the derived
// values and the number of calls.
struct Parameters : HumanWorld {
    int evaluations = 0;

    // Gives every expression field a value of its own: base + O × 10 + ENERGY_LEVEL, counting the calls.
    void distinct_expressions() {
        // Bases start at 1 and rise by one per expression field, so each field yields a distinct
        // value. For example, the third expression field at openness 0.2 and energy level 0.5
        // gives 3 + 2 + 0.5 = 5.5.
        double base = 1;
        for (std::size_t i = 0; i < config_fields().size(); ++i) {
            const ConfigField& field = config_fields()[i];
            // Only expression fields are replaced, and only they use up a base.
            if (field.kind != ConfigKind::Method) continue;
            *std::get<ConfigExpression*>(config_field_ref(*configs, i)) =
                expression(std::string(field.name), [this, base](const Inputs& in) {
                    ++evaluations;
                    return base + in.o * 10 + in.energy_level;
                });
            base += 1;
        }
    }
    // Evaluates a member's expression directly for the given openness and energy level, then
    // restores the counter so these checks leave the human's count untouched.
    double expected(Member member, double o, double energy_level) {
        const int before = evaluations;
        // Only openness is set because the distinct expressions read no other trait.
        const double v = ((*configs).*member).number(PersonalityTraits{o, 0, 0, 0, 0}, engine::RValue(energy_level));
        evaluations = before;
        return v;
    }
};

TEST_F(Parameters, SetTraitsKeepsACopyAndDerivesEveryParameterFromItsOwnExpression) {
    distinct_expressions();
    make_trial({"   "});
    auto human = make_human();
    human->energy = 5;  // energy level 0.5
    PersonalityTraits traits{0.2, 0.3, 0.4, 0.5, 0.6};
    human->set_traits(traits);
    // Changing the local traits after set_traits must not reach the human, which keeps its own
    // copy.
    traits.openness = 0.9;
    EXPECT_DOUBLE_EQ(human->personality_traits.openness, 0.2);
    EXPECT_DOUBLE_EQ(human->personality_traits.neuroticism, 0.6);
    // 2 exchange weights, 9 action weights, 3 fight weights, 9 speeds and 8 numbers.
    EXPECT_EQ(evaluations, 31);

    // Pairs a value the human derived with the configuration member it must come from.
    struct Scalar {
        const char* name;
        double value;
        Member member;
    };
    // The bases differ by whole numbers, so a parameter read from the wrong expression would be
    // off by at least one.
    for (const Scalar& s : {Scalar{"sight_range", human->sight_range, &GameConfigurations::human_sight_range},
                            Scalar{"exploration_range", human->exploration_range,
                                   &GameConfigurations::human_exploration_range},
                            Scalar{"counter_attack_chance_against_human", human->counter_attack_chance_against_human,
                                   &GameConfigurations::human_counter_attack_chance_against_human},
                            Scalar{"counter_attack_chance_against_monster",
                                   human->counter_attack_chance_against_monster,
                                   &GameConfigurations::human_counter_attack_chance_against_monster},
                            Scalar{"exchange_back_chance", human->exchange_back_chance,
                                   &GameConfigurations::exchange_back_chance},
                            Scalar{"first_attack_damage", human->first_attack_damage,
                                   &GameConfigurations::human_first_attack_damage},
                            Scalar{"normal_attack_damage", human->normal_attack_damage,
                                   &GameConfigurations::human_normal_attack_damage},
                            Scalar{"attacker_energy_gain", human->attacker_energy_gain,
                                   &GameConfigurations::human_attacker_energy_gain}})
        EXPECT_DOUBLE_EQ(s.value, expected(s.member, 0.2, 0.5)) << s.name;

    // Listed in the order of all_human_action_types, so index i pairs each type with its own speed
    // field.
    const std::vector<Member> speed_fields = {
        &GameConfigurations::move_speed_approach_food,    &GameConfigurations::move_speed_approach_monster,
        &GameConfigurations::move_speed_approach_human,   &GameConfigurations::move_speed_avoid_monster,
        &GameConfigurations::move_speed_avoid_human,      &GameConfigurations::move_speed_attack_monster,
        &GameConfigurations::move_speed_attack_human,     &GameConfigurations::move_speed_exchange_with_human,
        &GameConfigurations::move_speed_explore};
    ASSERT_EQ(human->action_move_speeds.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(human->action_move_speeds.get(all_human_action_types[i]), expected(speed_fields[i], 0.2, 0.5))
            << all_human_action_types[i]->debug_name;

    // The action sampler lists the nine types in their fixed order with their weights.
    const auto& actions = human->action_sampler.get_elements();
    ASSERT_EQ(actions.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(actions[i].value, all_human_action_types[i]);
        // Each sampler weight is the type's own weight at energy level 0.5, and the weight map
        // holds the same number.
        EXPECT_DOUBLE_EQ(actions[i].weight, all_human_action_types[i]->get_weight(human->personality_traits, 0.5));
        EXPECT_DOUBLE_EQ(human->action_weights.get(all_human_action_types[i]), actions[i].weight);
    }
    const auto& exchanges = human->exchange_action_sampler.get_elements();
    ASSERT_EQ(exchanges.size(), 2u);
    // Give comes before take, and hit, miss and flee follow in that order.
    EXPECT_EQ(exchanges[0].value, EC_give);
    EXPECT_DOUBLE_EQ(exchanges[0].weight, expected(&GameConfigurations::exchange_give_weight, 0.2, 0.5));
    EXPECT_EQ(exchanges[1].value, EC_take);
    const auto& fights = human->fight_action_sampler.get_elements();
    ASSERT_EQ(fights.size(), 3u);
    EXPECT_EQ(fights[0].value, FO_hit);
    EXPECT_DOUBLE_EQ(fights[0].weight, expected(&GameConfigurations::human_fight_hit_weight, 0.2, 0.5));
    EXPECT_EQ(fights[1].value, FO_miss);
    EXPECT_EQ(fights[2].value, FO_flee);
    EXPECT_DOUBLE_EQ(fights[2].weight, expected(&GameConfigurations::human_fight_flee_weight, 0.2, 0.5));
    // Every weight here is at least 1, so no sampler is reported.
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Parameters, WeightsOfZeroOrBelowStayInTheMapButNotInTheSampler) {
    configs->weight_approach_food = constant("weight_approach_food", 0);
    configs->weight_avoid_human = constant("weight_avoid_human", -1);
    configs->exchange_give_weight = constant("exchange_give_weight", 0);
    make_trial({"   "});
    auto human = make_human();
    human->set_traits(PersonalityTraits{});
    // All nine types stay in the map, even those with non-positive weights.
    EXPECT_EQ(human->action_weights.size(), 9u);
    // The fallback 99 would appear only if the entry were missing; 0 and -1 show the entry kept
    // its value.
    EXPECT_DOUBLE_EQ(human->action_weights.get(HAT_approach_food, 99), 0);
    EXPECT_DOUBLE_EQ(human->action_weights.get(HAT_avoid_human, 99), -1);
    std::vector<const HumanActionType*> sampled;
    for (const auto& e : human->action_sampler.get_elements()) sampled.push_back(e.value);
    // Nine types minus the two non-positive ones leaves 7 in the sampler.
    EXPECT_EQ(sampled.size(), 7u);
    EXPECT_EQ(std::count(sampled.begin(), sampled.end(), HAT_approach_food), 0);
    EXPECT_EQ(std::count(sampled.begin(), sampled.end(), HAT_avoid_human), 0);
    // give's weight of 0 leaves take alone in the exchange sampler.
    ASSERT_EQ(human->exchange_action_sampler.get_elements().size(), 1u);
    EXPECT_EQ(human->exchange_action_sampler.get_elements()[0].value, EC_take);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Parameters, ASamplerWithoutPositiveWeightsIsReportedOnceUntilItHasWeightAgain) {
    struct Case {
        std::vector<Member> zeroed;
        const char* message;
    };
    const std::vector<Member> all_actions = {
        &GameConfigurations::weight_approach_food, &GameConfigurations::weight_approach_monster,
        &GameConfigurations::weight_approach_human, &GameConfigurations::weight_avoid_monster,
        &GameConfigurations::weight_avoid_human, &GameConfigurations::weight_attack_monster,
        &GameConfigurations::weight_attack_human, &GameConfigurations::weight_exchange_with_human,
        &GameConfigurations::weight_explore};
    make_trial({"   "});
    for (const Case& c :
         {Case{all_actions, "The total weight of actions is zero or negative! This will cause problems."},
          Case{{&GameConfigurations::exchange_give_weight, &GameConfigurations::exchange_take_weight},
               "The total weight of exchange actions (give & take) is zero or negative! This will cause problems."},
          Case{{&GameConfigurations::human_fight_hit_weight, &GameConfigurations::human_fight_miss_weight,
                &GameConfigurations::human_fight_flee_weight},
               "The total weight of fight actions (hit, miss, flee) is zero or negative! This will cause problems."}}) {
        *configs = *human_test_configs();
        // Every zeroed expression reads this one variable by reference. Changing it switches the
        // whole group between faulty and healthy at the next re-evaluation.
        double weight = 0;
        for (std::size_t k = 0; k < c.zeroed.size(); ++k)
            (*configs).*(c.zeroed[k]) = expression("zeroed", [&weight, k](const Inputs&) {
                // Even positions return weight and odd ones weight - 2. At 0 the group totals 0 or
                // less (0, -2, 0, ...); at 5 every weight is positive (5, 3, 5, ...).
                return k % 2 == 0 ? weight : weight - 2;
            });
        auto human = make_human();
        // Cleared so that only the report from this human's set_traits is counted.
        errors.lines.clear();
        human->set_traits(PersonalityTraits{});
        ASSERT_EQ(errors.lines.size(), 1u) << c.message;
        EXPECT_NE(errors.lines[0].find(c.message), std::string::npos) << errors.lines[0];
        // The maps keep their entries whatever the weights.
        EXPECT_EQ(human->action_weights.size(), 9u);
        EXPECT_EQ(human->action_move_speeds.size(), 9u);
        // Every energy change re-evaluates; the same fault is not repeated, but it is again after a recovery.
        human->re_evaluate_from_configs();
        EXPECT_EQ(errors.lines.size(), 1u) << c.message;
        // A positive total clears the fault, so dropping back to 0 reports again, giving two
        // lines.
        weight = 5;
        human->re_evaluate_from_configs();
        weight = 0;
        human->re_evaluate_from_configs();
        EXPECT_EQ(errors.lines.size(), 2u) << c.message;
        // Another human reports its own.
        make_human()->set_traits(PersonalityTraits{});
        // A new human reports its first fault even while the first human's fault stands, so
        // reports are tracked per human.
        EXPECT_EQ(errors.lines.size(), 3u) << c.message;
    }
}

TEST_F(Parameters, AHumanWithoutFightWeightsAlwaysFlees) {
    for (Member m : {&GameConfigurations::human_fight_hit_weight, &GameConfigurations::human_fight_miss_weight,
                     &GameConfigurations::human_fight_flee_weight})
        (*configs).*m = constant("fight", 0);
    make_trial({"    "});
    auto attacker = make_human(96, 32);
    auto target = make_human(160, 32);
    attacker->set_traits(PersonalityTraits{});
    const double energy = target->energy;
    Rng rng(11), twin(11);
    // Every attack comes out as a flee and leaves the target's energy unchanged.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(attacker->attack_creature(*target, i, rng), FO_flee);
    EXPECT_DOUBLE_EQ(target->energy, energy);
}

TEST_F(Parameters, AnEnergyChangeIsFollowedAtTheNextCreatureHandlerAndNoChangeCostsNothing) {
    // Sight range is energy level × 100, and each evaluation is counted.
    configs->human_sight_range =
        expression("human_sight_range", [this](const Inputs& in) { return ++evaluations, in.energy_level * 100; });
    // No constant loss, so energy changes only where the test makes it change.
    configs->human_constant_energy_loss_amount = 0;
    make_trial({"   "});
    auto human = make_human();
    human->set_traits(PersonalityTraits{});
    // A huge timer keeps the human from choosing, so only the scripted action runs.
    human->action_choose_timer = 1e9;
    // Full energy gives level 1, hence a range of 100.
    EXPECT_DOUBLE_EQ(human->sight_range, 100);
    evaluations = 0;
    for (int t = 0; t < 5; ++t) Trial->ticker.tick();
    // Five ticks without an energy change cost no evaluation.
    EXPECT_EQ(evaluations, 0);

    // A loss inside the human's own tick keeps the old parameters for the rest of that tick.
    human->actions_in_memory = {scripted(HAT_explore, engine::noone)};
    auto& action = static_cast<ScriptedAction&>(*human->actions_in_memory[0]);
    std::vector<double> sight_in_tick;
    // The first call records 100 and lowers energy to 4, which is energy level 0.4. The second
    // call records the re-evaluated range.
    action.on_tick = [&](obj_human& h) {
        sight_in_tick.push_back(h.sight_range);
        if (sight_in_tick.size() == 1) h.energy = 4;
    };
    Trial->ticker.tick();
    // The drop happened inside the human's own tick, so the range stays unchanged until the next
    // tick's creature handler re-evaluates it.
    EXPECT_DOUBLE_EQ(human->sight_range, 100);
    Trial->ticker.tick();
    EXPECT_DOUBLE_EQ(human->sight_range, 40);
    EXPECT_EQ(sight_in_tick, (std::vector<double>{100, 40}));
    // One drop gives one re-evaluation: 100 × 0.4 = 40.
    EXPECT_EQ(evaluations, 1);
}

TEST_F(Parameters, MovementSpeedIsTheCurrentTypesSpeedScaledOnTheSandUnderTheHuman) {
    configs->move_speed_explore = constant("move_speed_explore", 2);
    configs->move_speed_approach_food = constant("move_speed_approach_food", 3);
    make_trial({"    ", "    "});
    // Column 2 of the first row is sand.
    Trial->terrain->cell_at(2, 0)->is_sand = true;
    auto human = make_human(32, 32);
    human->set_traits(PersonalityTraits{});
    // With an empty memory there is no current type, and the speed is 0.
    EXPECT_DOUBLE_EQ(human->get_movement_speed(), 0);

    struct Case {
        double x, y;
        const HumanActionType* type;
        double speed;
    };
    // Off the sand, explore moves at 2. On the sand cell at (160, 32), speeds are halved: 2
    // becomes 1 and 3 becomes 1.5. (160, 96) lies in the row below, off the sand, so approach_food
    // keeps 3.
    for (const Case& c : {Case{32, 32, HAT_explore, 2}, Case{160, 32, HAT_explore, 1},
                          Case{160, 32, HAT_approach_food, 1.5}, Case{160, 96, HAT_approach_food, 3}}) {
        human->x = c.x;
        human->y = c.y;
        human->actions_in_memory = {scripted(c.type, engine::noone)};
        EXPECT_DOUBLE_EQ(human->get_movement_speed(), c.speed) << c.x << "," << c.y;
    }
}

TEST_F(Parameters, AHumanAtZeroEnergyStillActsInItsTickAndIsGoneBeforeActingInTheNext) {
    configs->human_starting_energy = 1;
    // Losing one unit per period takes the human from 1 to 0 at the first loss.
    configs->human_constant_energy_loss_amount = 1;
    make_trial({"   "});
    auto human = make_human();
    const auto action = scripted(HAT_explore, engine::noone);
    human->actions_in_memory = {action};
    // A huge timer keeps this action in front for every tick.
    human->action_choose_timer = 1e9;
    // The loss falls on the human's 61st tick; the action is still carried out in it.
    for (int t = 0; t < 61; ++t) Trial->ticker.tick();
    EXPECT_DOUBLE_EQ(human->energy, 0);
    EXPECT_TRUE(human->exists());
    // The action ran in each of the 61 ticks, including the one in which energy reached 0.
    EXPECT_EQ(action->ticks, 61);
    // Counts the ticker handlers tied to this human's instance id.
    const auto registrations = [&] {
        return std::count_if(Trial->ticker.handlers.begin(), Trial->ticker.handlers.end(),
                             [&](const Ticker::TickHandler& h) { return h.instance == human->id(); });
    };
    // Two handlers are registered for the human: its own and its creature handler.
    EXPECT_EQ(registrations(), 2);
    Trial->ticker.tick();
    EXPECT_FALSE(human->exists());
    // In the 62nd tick the human is removed before acting, so the action's count stays at 61.
    EXPECT_EQ(action->ticks, 61);
    // The human's own handler is dropped in that pass without being called; the creature's, which ran, goes in
    // the next one.
    EXPECT_LE(registrations(), 1);
    Trial->ticker.tick();
    // After the next pass, both handlers are gone.
    EXPECT_EQ(registrations(), 0);
}

}  // namespace
}  // namespace qm::test::core
