/*
 * Checks the approach actions by ticking them directly on a human in a small trial world. A food
 * approach eats once the human, after its move, is closer than the eating distance, and gains the
 * configured 2 energy, capped at the maximum of 5. Monster and human approaches end next to the
 * target, or when the target is out of sight or destroyed. Each test first puts the action in
 * front of the human's memory, so the walk uses that action's speed of 4, and checks that no
 * approach draws from the action's generator. Eating is also checked for its report line, its
 * sounds, their gain and global random draws, which all happen only outside auto runs.
 */
#include "humans/approach_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions_world.h"
#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/global_random.h"
#include "engine/maths.h"
#include "presentation/sfx.h"

namespace qm {
namespace {

using test::actions::centre;

struct ApproachActions : test::actions::ActionsWorld {};

TEST_F(ApproachActions, FoodIsEatenWhenCloserThanTheEatingDistanceAfterTheMove) {
    // A speed of 0 keeps the human where it is, so only the starting distance decides whether it
    // eats.
    configs->move_speed_approach_food = ConfigExpression("move_speed_approach_food", [] { return engine::RValue(0); });
    make_trial({"....", "....", "...."});
    struct Case {
        double human_y;
        bool eats;
    };
    // The food stands at the centre of cell (1, 1); the human in the same cell, straight above it, does not move.
    for (const Case c : {Case{64, false}, Case{64.1, true}, Case{96, true}}) {
        auto h = human(centre(1), c.human_y);
        auto f = food(centre(1), centre(1));
        h->energy = 3;
        auto action = in_front(*h, std::make_shared<HA_ApproachFood>(f->id()));
        Rng rng(5);
        EXPECT_EQ(action->tick(*h, 0, rng), !c.eats) << "human at y " << c.human_y;
        EXPECT_EQ(f->exists(), !c.eats);
        EXPECT_DOUBLE_EQ(h->energy, c.eats ? 5 : 3);
        EXPECT_EQ(rng.seed, 5) << "approaches draw nothing";
        engine::instance_destroy(*h);
        if (f->exists()) engine::instance_destroy(*f);
    }
}

TEST_F(ApproachActions, TheMoveOfTheTickBringsTheHumanToItsFoodAndItEatsAtOnce) {
    // Cells on the grid's outer ring lead nowhere, so the walk happens inside it.
    make_trial({"......", "......", "......", "......", "......"});
    auto h = human(centre(2) - 3, centre(2) + 33);  // in cell (2, 3), 3 pixels left of the column's centre line
    auto f = food(centre(2), centre(2));
    // Starting 3 and 33 pixels off the food's centre, about 33.1 away, the human is just out of
    // eating distance, so the meal needs this tick's move; 4.5 plus 2 would be 6.5.
    h->energy = 4.5;
    auto action = in_front(*h, std::make_shared<HA_ApproachFood>(f->id()));
    Rng rng(1);
    EXPECT_FALSE(action->tick(*h, 0, rng));
    EXPECT_FALSE(f->exists());
    EXPECT_DOUBLE_EQ(h->energy, 5) << "the gain of 2 is capped at the maximum";
}

TEST_F(ApproachActions, FoodThatIsGoneEndsTheApproachWithoutAGain) {
    make_trial({"....", "....", "...."});
    auto h = human(centre(0), centre(0));
    auto f = food(centre(1), centre(1));
    h->energy = 3;
    auto action = in_front(*h, std::make_shared<HA_ApproachFood>(f->id()));
    // With the food gone before the first tick, the action ends at once, with no energy gained and
    // no step taken.
    engine::instance_destroy(*f);
    Rng rng(1);
    EXPECT_FALSE(action->tick(*h, 0, rng));
    EXPECT_DOUBLE_EQ(h->energy, 3);
    EXPECT_DOUBLE_EQ(h->x, centre(0));
}

TEST_F(ApproachActions, EatingIsLoggedAndHeardOnlyOutsideAutoRuns) {
    engine::audio_start(false);
    // Both eating sounds are registered, so the recording can show which of them play.
    for (int s : {snd_eat_first, snd_eat_second}) engine::audio_register_sound(s, "snd_eat", "/nonexistent.wav");
    engine::clock_set_manual(0);
    struct Case {
        bool auto_run;
        engine::ObjectIndex object;
        double expected_gain;  // 0: no sound
    };
    // Auto runs stay silent and unlogged; otherwise the player hears the meal at full gain and an
    // AI human at the 0.25 non-player volume.
    for (const Case c : {Case{true, engine::obj::obj_human_player, 0}, Case{false, engine::obj::obj_human_player, 1},
                         Case{false, engine::obj::obj_human_ai, 0.25}}) {
        // Each case builds a fresh trial, because the auto-run flag is set when the trial is
        // initialised; the trial is destroyed at the end of the loop.
        make_trial({"...", "..."}, c.auto_run);
        capture.lines.clear();
        engine::clock_advance(1000000);  // clear of the sound throttle
        engine::audio_record_start();
        auto h = human(centre(1), centre(1), c.object);
        auto f = food(centre(1), centre(1));
        auto action = in_front(*h, std::make_shared<HA_ApproachFood>(f->id()));
        Rng rng(1);
        // Reseeding the global generator around the tick shows whether the tick drew from it: if
        // it did, the draw after the tick differs from the first draw of seed 42.
        engine::random_set_seed(42);
        EXPECT_FALSE(action->tick(*h, 0, rng));
        const double next_global_draw = engine::random(1);
        engine::random_set_seed(42);
        EXPECT_EQ(next_global_draw != engine::random(1), c.expected_gain > 0) << "pitches are drawn only when heard";
        const auto audio = engine::audio_record_take();
        engine::audio_record_stop();
        std::vector<int> played;
        for (const auto& r : audio) {
            if (r.call == "play") played.push_back(r.target);
            if (r.call == "gain") { EXPECT_DOUBLE_EQ(r.value, c.expected_gain); }
        }
        const bool shown = c.expected_gain > 0;
        const std::vector<int> expected_sounds =
            shown ? std::vector<int>{snd_eat_first, snd_eat_second} : std::vector<int>{};
        EXPECT_EQ(played, expected_sounds);
        EXPECT_EQ(capture.has(StartupReportCapture::Line::Level::Info,
                              trial_entity_label(*h) + " ate food and gained 2 energy for it."),
                  shown);
        engine::instance_destroy(*h);
        engine::instance_destroy(*Trial);
    }
    // Puts back the real clock in place of the manual one set above.
    engine::clock_set_real();
}

TEST_F(ApproachActions, CreatureApproachEndsNextToTheTargetOrWhenItIsLost) {
    make_trial({"........", "........", "........", "........"});
    struct Case {
        const char* name;
        double target_x, target_y;
        bool destroyed;
        bool goes_on;
    };
    // The human stands at the centre of cell (1, 1) with a sight range of 300.
    const std::vector<Case> cases = {
        {"diagonal neighbour: arrived", centre(2), centre(2), false, false},
        {"same cell: arrived", centre(1) + 10, centre(1), false, false},
        {"two cells away: walks", centre(3), centre(1), false, true},
        {"exactly at the sight range: walks", centre(1) + 300, centre(1), false, true},
        {"one pixel beyond the sight range: lost", centre(1) + 301, centre(1), false, false},
        {"destroyed: lost", centre(3), centre(1), true, false},
    };
    // Each case runs once with a monster target and once with a human target. With a sight range
    // of 300, a target exactly 300 pixels away is still walked to, and one 301 pixels away is
    // lost.
    for (bool of_monster : {true, false}) {
        for (const Case& c : cases) {
            auto h = human(centre(1), centre(1));
            std::shared_ptr<obj_creature> target;
            HumanActionPtr action;
            if (of_monster) {
                target = monster(c.target_x, c.target_y);
                action = in_front(*h, std::make_shared<HA_ApproachMonster>(target->id()));
            } else {
                target = human(c.target_x, c.target_y);
                action = in_front(*h, std::make_shared<HA_ApproachHuman>(target->id()));
            }
            // Destroyed after the action is made, so the action holds the id of an instance that
            // no longer exists.
            if (c.destroyed) engine::instance_destroy(*target);
            Rng rng(9);
            EXPECT_EQ(action->tick(*h, 0, rng), c.goes_on) << c.name << (of_monster ? " (monster)" : " (human)");
            const double moved = engine::point_distance(h->x, h->y, centre(1), centre(1));
            EXPECT_EQ(moved > 0, c.goes_on) << c.name << ": only a running approach moves the human";
            EXPECT_EQ(rng.seed, 9);
            engine::instance_destroy(*h);
            if (target->exists()) engine::instance_destroy(*target);
        }
    }
}

TEST_F(ApproachActions, EqualityIsTheSameTargetInstance) {
    make_trial({"...."});
    auto m1 = monster(centre(0), centre(0));
    auto m2 = monster(centre(1), centre(0));
    EXPECT_TRUE(human_actions_equal(HA_ApproachMonster(m1->id()), HA_ApproachMonster(m1->id())));
    EXPECT_FALSE(human_actions_equal(HA_ApproachMonster(m1->id()), HA_ApproachMonster(m2->id())));
    EXPECT_FALSE(human_actions_equal(HA_ApproachMonster(m1->id()), HA_AvoidMonster(m1->id())));
    // A monster's id in a food approach is accepted: equality looks only at the type and the id.
    EXPECT_TRUE(human_actions_equal(HA_ApproachFood(m2->id()), HA_ApproachFood(m2->id())));
    EXPECT_FALSE(human_actions_equal(HA_ApproachHuman(m1->id()), HA_ApproachFood(m1->id())));
    EXPECT_EQ(HA_ApproachMonster(m1->id()).debug_string(false), "Approach Monster " + trial_entity_label(*m1, false));
    engine::instance_destroy(*m1);
    // Once the monster is destroyed, the default debug string is only the type's name, with no
    // label.
    EXPECT_EQ(HA_ApproachMonster(m1->id()).debug_string(), "Approach Monster");
}

}  // namespace
}  // namespace qm
