// The human objects in a trial: how levels make them, the player's markers and crosshair target, the AI human's
// type and first bubble, the walk animation speed and the freeing of what they hold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "human_world.h"
#include "presentation/fx_speech_bubble.h"

namespace qm::test::core {
namespace {

// Registers plain Stand instances for the player highlight, the crosshair and the speech bubble.
// Creating any of them then yields a bare instance that only holds variables, which the tests read
// and write directly.
struct HumanObjects : HumanWorld {
    HumanObjects() {
        engine::object_register<Stand>(engine::obj::obj_player_highlight);
        engine::object_register<Stand>(engine::obj::obj_player_crosshair);
        engine::object_register<Stand>(engine::obj::obj_fx_speech_bubble);
    }
    // Instance references are stored in variables as reals, so the value is converted back to an
    // id.
    static engine::InstanceId id_variable(engine::InstanceId instance, const char* name) {
        return static_cast<engine::InstanceId>(engine::instance_get(instance)->get_variable(name).to_real());
    }
};

TEST_F(HumanObjects, ALevelMakesThePlayerAndTheAiHumansWithTheirTypesAndLooks) {
    // Type 0 draws from [0.1, 0.1], type 1 from [0.7, 0.7]; type 7 has no entry and takes the default 0.5.
    configs->ai_human_traits = engine::RValue::array();
    // Each type's entry maps every trait to a [min, max] pair with equal ends. Type 0 is fixed at
    // 0.1 and type 1 at 0.7, so the drawn values are known.
    for (double v : {0.1, 0.7}) {
        engine::RValue ranges = engine::RValue::record();
        for (const char* trait : {"openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"}) {
            engine::RValue pair = engine::RValue::array();
            pair.array_value().push_back(v);
            pair.array_value().push_back(v);
            ranges.struct_value().set(trait, pair);
        }
        configs->ai_human_traits.array_value().push_back(ranges);
    }
    // The rows, read left to right and top to bottom, place the player and four AI humans: type 0,
    // one marked h with no type, type 7 and type 1.
    make_trial({"p 0h", " 7 1"}, 1, false);
    // obj_human counts the player together with the AI humans, so 1 + 4 = 5.
    ASSERT_EQ(engine::instance_number(engine::obj::obj_human), 5);
    const auto player = engine::instance_get_as<obj_human_player>(engine::instance_find(engine::obj::obj_human_player, 0));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->creature_sprites.walk, 13);
    // The player has no separate dead sprite; it reuses the hurt one.
    EXPECT_EQ(player->creature_sprites.dead, player->creature_sprites.hurt);
    EXPECT_DOUBLE_EQ(player->shadow_radius, 24);
    EXPECT_DOUBLE_EQ(player->energy, configs->human_starting_energy);
    EXPECT_DOUBLE_EQ(player->energy_max, configs->human_energy_max);

    std::vector<std::optional<int>> types;
    for (int i = 0; i < engine::instance_number(engine::obj::obj_human_ai); ++i) {
        const auto ai = engine::instance_get_as<obj_human_ai>(engine::instance_find(engine::obj::obj_human_ai, i));
        ASSERT_TRUE(ai);
        EXPECT_EQ(ai->creature_sprites.walk, 23);
        EXPECT_DOUBLE_EQ(ai->shadow_radius, 24);
        types.push_back(ai->get_type_number());
    }
    // The types come back in the order the humans appear in the level rows; the h human has none.
    EXPECT_EQ(types, (std::vector<std::optional<int>>{0, std::nullopt, 7, 1}));

    // Starting the trial hands the player's traits to its human as a copy, and each AI human traits from the
    // ranges of its type.
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.15, 0.2, 0.3, 0.4, 0.5});
    Trial->start(traits);
    // Changing the caller's traits after start must not reach the player.
    traits->openness = 1;
    EXPECT_DOUBLE_EQ(player->personality_traits.openness, 0.15);
    // The player has one weight per action type, nine in all.
    EXPECT_EQ(player->action_weights.size(), 9u);
    std::vector<double> openness;
    for (int i = 0; i < engine::instance_number(engine::obj::obj_human_ai); ++i) {
        const auto ai = engine::instance_get_as<obj_human_ai>(engine::instance_find(engine::obj::obj_human_ai, i));
        openness.push_back(ai->personality_traits.openness);
        EXPECT_EQ(ai->action_weights.size(), 9u);
    }
    ASSERT_EQ(openness.size(), 4u);
    EXPECT_DOUBLE_EQ(openness[0], 0.1);
    // The untyped human's traits may come from either listed range, so both values are accepted.
    EXPECT_TRUE(openness[1] == 0.1 || openness[1] == 0.7) << openness[1];
    EXPECT_DOUBLE_EQ(openness[2], 0.5);
    EXPECT_DOUBLE_EQ(openness[3], 0.7);
}

TEST_F(HumanObjects, ThePlayerHasMarkersOutsideAutoRunsAndFreesThemWhenItGoes) {
    // A single blank row is enough to have a trial. With auto_run false, the player gets its
    // markers.
    make_trial({"    "}, 1, false);
    auto player = make_human<obj_human_player>(96, 32, engine::obj::obj_human_player);
    ASSERT_TRUE(engine::instance_exists(player->highlight));
    ASSERT_TRUE(engine::instance_exists(player->crosshair));
    // Each marker's "player" variable refers back to the player that made it.
    EXPECT_EQ(id_variable(player->highlight, "player"), player->id());
    EXPECT_EQ(id_variable(player->crosshair, "player"), player->id());
    // The ids are copied first because destroying the player resets its fields.
    const engine::InstanceId highlight = player->highlight, crosshair = player->crosshair;
    engine::instance_destroy(*player);
    EXPECT_FALSE(engine::instance_exists(highlight));
    EXPECT_FALSE(engine::instance_exists(crosshair));
    // The object stays reachable through the shared pointer after destruction, so its reset fields
    // can be checked.
    EXPECT_EQ(player->highlight, engine::noone);
    EXPECT_EQ(player->crosshair, engine::noone);
}

TEST_F(HumanObjects, InAnAutoRunThePlayerHasNoMarkersAndItsStepWritesNothing) {
    make_trial({"    "}, 1, true);
    auto player = make_human<obj_human_player>(96, 32, engine::obj::obj_human_player);
    EXPECT_EQ(player->highlight, engine::noone);
    EXPECT_EQ(player->crosshair, engine::noone);
    // Had a crosshair existed, this action's target would have been written to it.
    player->actions_in_memory = {scripted(HAT_attack_monster, 123)};
    player->on_step();
    // The step makes no crosshair of its own in an auto-run.
    EXPECT_EQ(engine::instance_number(engine::obj::obj_player_crosshair), 0);
}

TEST_F(HumanObjects, TheCrosshairAimsAtTheTargetOfActionsWhoseSwitchIsOn) {
    make_trial({"    "}, 1, false);
    auto player = make_human<obj_human_player>(96, 32, engine::obj::obj_human_player);
    // Pairs each type with its crosshair switch. Explore has none, so its target is never shown.
    struct Row {
        const HumanActionType* const* type;
        bool GameConfigurations::*shown;
    };
    const std::vector<Row> rows = {
        {&HAT_approach_food, &GameConfigurations::show_crosshair_approach_food},
        {&HAT_approach_monster, &GameConfigurations::show_crosshair_approach_monster},
        {&HAT_approach_human, &GameConfigurations::show_crosshair_approach_human},
        {&HAT_avoid_monster, &GameConfigurations::show_crosshair_avoid_monster},
        {&HAT_avoid_human, &GameConfigurations::show_crosshair_avoid_human},
        {&HAT_attack_monster, &GameConfigurations::show_crosshair_attack_monster},
        {&HAT_attack_human, &GameConfigurations::show_crosshair_attack_human},
        {&HAT_exchange_with_human, &GameConfigurations::show_crosshair_exchange_with_human},
        {&HAT_explore, nullptr}};
    // The target is a real instance, so the step has a live id to write.
    const engine::InstanceId target = engine::instance_create_depth(0, 0, 0, engine::obj::obj_food);
    for (bool on : {true, false}) {
        for (const Row& row : rows) {
            for (const Row& r : rows)
                if (r.shown) (*configs).*(r.shown) = !on;  // every other switch the other way
            if (row.shown) (*configs).*(row.shown) = on;
            // 55 is a marker value: every step must overwrite it, either with the target or with
            // noone.
            engine::instance_get(player->crosshair)->set_variable("target_entity", engine::RValue(55.0));
            player->actions_in_memory = {scripted(*row.type, target)};
            player->on_step();
            // Example: with on = false and Approach Food, its switch is off while all others are
            // on, so the result must be noone. Only the current action's switch counts.
            const engine::InstanceId expected = (on && row.shown) ? target : engine::noone;
            EXPECT_EQ(id_variable(player->crosshair, "target_entity"), expected)
                << (*row.type)->debug_name << (on ? " on" : " off");
        }
    }
    // Without a current action the crosshair keeps its target.
    player->actions_in_memory.clear();
    engine::instance_get(player->crosshair)->set_variable("target_entity", engine::RValue(77.0));
    player->on_step();
    // The step left the value at 77, since there is no current action.
    EXPECT_EQ(id_variable(player->crosshair, "target_entity"), 77);
    // A crosshair that is gone is not written to.
    engine::instance_destroy(player->crosshair);
    player->actions_in_memory = {scripted(HAT_approach_food, target)};
    // The test only requires this step to finish normally with the crosshair destroyed.
    player->on_step();
}

TEST_F(HumanObjects, TheAiHumansFirstBubbleGoesInTheFirstStepOfTheRunningTrial) {
    make_trial({"    "}, 1, false);
    auto ai = make_human<obj_human_ai>(96, 32, engine::obj::obj_human_ai);
    // Type 1 is given here, but the bubble is handed in by hand below.
    ai->human_ai_initialize(1);
    EXPECT_EQ(ai->get_type_number(), 1);
    const engine::InstanceId bubble = engine::instance_create_depth(0, 0, 0, engine::obj::obj_fx_speech_bubble);
    // Records the bubble as this human's initial one.
    ai->on_initial_bubble_created(bubble);
    EXPECT_EQ(ai->initial_speech_bubble, bubble);
    // The trial is only initialised, so the step leaves the bubble in place.
    ai->on_step();
    EXPECT_TRUE(engine::instance_exists(bubble));
    // Once the trial is running, the next step destroys the bubble and clears the field.
    Trial->state = TS_RUNNING;
    ai->on_step();
    EXPECT_FALSE(engine::instance_exists(bubble));
    EXPECT_EQ(ai->initial_speech_bubble, engine::noone);

    // A bubble that went by itself is left alone.
    const engine::InstanceId other = engine::instance_create_depth(0, 0, 0, engine::obj::obj_fx_speech_bubble);
    ai->on_initial_bubble_created(other);
    // Destroyed before the step, so the step finds it gone and leaves the stored id as it was.
    engine::instance_destroy(other);
    ai->on_step();
    EXPECT_EQ(ai->initial_speech_bubble, other);
}

TEST_F(HumanObjects, AiHumansOfTypesOneAndTwoShowTheirBubbleOutsideAutoRuns) {
    // The real speech bubble object replaces the fixture's Stand, so content_sprite and infinite
    // are set on the bubble.
    register_speech_bubble_object();
    struct Case {
        std::optional<int> type;
        bool auto_run;
        int content_sprite;  // -1: no bubble
    };
    // Only types 1 and 2 outside an auto-run get a bubble, with content sprites 16 and 21. Other
    // types, no type, and any auto-run get none.
    for (const Case& c : {Case{1, false, 16}, Case{2, false, 21}, Case{0, false, -1}, Case{3, false, -1},
                          Case{9, false, -1}, Case{std::nullopt, false, -1}, Case{1, true, -1}, Case{2, true, -1}}) {
        // Each case gets its own trial, so no bubble or human carries over.
        make_trial({"    "}, 1, c.auto_run);
        auto ai = make_human<obj_human_ai>(96, 32, engine::obj::obj_human_ai);
        ai->human_ai_initialize(c.type);
        const std::string name = "type " + (c.type ? std::to_string(*c.type) : std::string("none")) +
                                 (c.auto_run ? " in an auto-run" : "");
        EXPECT_EQ(ai->get_type_number(), c.type) << name;
        if (c.content_sprite < 0) {
            EXPECT_EQ(ai->initial_speech_bubble, engine::noone) << name;
            // Checks that no bubble of either content sprite is attached to this human.
            EXPECT_FALSE(fx_creature_has_speech_bubble(ai->id(), 16) || fx_creature_has_speech_bubble(ai->id(), 21))
                << name;
        } else {
            const auto bubble = engine::instance_get_as<obj_fx_speech_bubble>(ai->initial_speech_bubble);
            ASSERT_TRUE(bubble) << name;
            EXPECT_EQ(bubble->content_sprite, c.content_sprite) << name;
            EXPECT_TRUE(bubble->infinite) << name;
        }
        // Clears humans and bubbles before the next case, so its checks see only its own.
        engine::instance_destroy(engine::obj::obj_human);
        engine::instance_destroy(engine::obj::obj_fx_speech_bubble);
    }
}

TEST_F(HumanObjects, TheTypeNumberIsKeptWithoutATrial) {
    make_trial({"    "}, 1, false);
    auto ai = make_human<obj_human_ai>(96, 32, engine::obj::obj_human_ai);
    // With no trial, initialisation still stores the type but never makes a bubble.
    Trial = nullptr;
    for (std::optional<int> type : {std::optional<int>(2), std::optional<int>(), std::optional<int>(9)}) {
        ai->human_ai_initialize(type);
        EXPECT_EQ(ai->get_type_number(), type);
        EXPECT_EQ(ai->initial_speech_bubble, engine::noone);
    }
}

TEST_F(HumanObjects, TheWalkAnimationFollowsTheDistanceOfTheLastTickInARunningTrial) {
    make_trial({"    "}, 1, false);
    // The game speed scales the walk animation below.
    Trial->game_speed = 2;
    auto human = make_human(96, 32);
    human->x_on_previous_tick = 10;
    human->y_on_previous_tick = 20;
    human->x_on_current_tick = 13;
    human->y_on_current_tick = 24;  // 5 pixels
    // Expected image speed: game speed 2 times the 5-pixel distance (3 across, 4 down) times 0.25,
    // giving 2.5.
    const double walking = 2 * (5 * 0.25);
    human->creature_sprites.set(1, 2, 3, 4, 5, 6, 7, 8);  // distinct, so the duck sprite is not the walk sprite
    struct Case {
        TrialState state;
        bool walk_sprite;
        bool follows;
    };
    // Only a running trial with the walk sprite showing follows the distance. An initialised or
    // ended trial, or a running duck animation, must not.
    for (const Case& c : {Case{TS_RUNNING, true, true}, Case{TS_INITIALIZED, true, false},
                          Case{TS_ENDED, true, false}, Case{TS_RUNNING, false, false}}) {
        Trial->state = c.state;
        human->sprite_index = c.walk_sprite ? human->creature_sprites.walk : human->creature_sprites.walk + 1;
        // The creature's End Step, run first, shows the walk sprite for a creature that moved; a running
        // animation keeps another sprite.
        human->animation.reset();
        // For the case without the walk sprite, a duck animation runs so that its sprite is kept.
        if (!c.walk_sprite) human->start_animation(CA_duck, 10, 0);
        // Starting at 0.125, which differs from 2.5, so an untouched speed fails the follows
        // check.
        human->image_speed = 0.125;
        human->on_end_step();
        if (c.follows) { EXPECT_DOUBLE_EQ(human->image_speed, walking); }
        else EXPECT_NE(human->image_speed, walking) << c.state << " " << c.walk_sprite;
    }
}

TEST_F(HumanObjects, AnAttackedHumanAnswersThroughItsCounterAttackListener) {
    // A certain counter-attack, with miss and flee weighted 0, makes the hit and the answer
    // certain whatever the draws.
    configs->human_counter_attack_chance_against_human = constant("human_counter_attack_chance_against_human", 100);
    configs->human_fight_miss_weight = constant("human_fight_miss_weight", 0);
    configs->human_fight_flee_weight = constant("human_fight_flee_weight", 0);
    make_trial({"    "});
    auto attacker = make_human(96, 32);
    auto target = make_human(160, 32);
    for (auto& h : {attacker, target}) h->set_traits(PersonalityTraits{});
    // Before the attack, the target is exploring with no target.
    target->actions_in_memory = {scripted(HAT_explore, engine::noone)};
    Rng rng(21);
    ASSERT_EQ(attacker->attack_creature(*target, 0, rng), FO_hit);
    // The answer becomes the target's current action and names the attacker as its only instance.
    const HumanActionPtr answer = target->get_current_action();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, HAT_attack_human);
    EXPECT_EQ(answer->instance_fields(), std::vector<engine::InstanceId>{attacker->id()});
    // Memory holds two entries: the answer and the earlier Explore.
    EXPECT_EQ(target->actions_in_memory.size(), 2u);
}

TEST_F(HumanObjects, CleanUpEmptiesTheMaps) {
    make_trial({"    "});
    auto human = make_human();
    human->set_traits(PersonalityTraits{});
    ASSERT_EQ(human->action_weights.size(), 9u);
    // Destroying the human empties its weight and move-speed maps.
    engine::instance_destroy(*human);
    EXPECT_EQ(human->action_weights.size(), 0u);
    EXPECT_EQ(human->action_move_speeds.size(), 0u);
}

}  // namespace
}  // namespace qm::test::core
