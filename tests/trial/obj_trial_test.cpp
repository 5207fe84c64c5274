/*
 * Tests the trial object built by make_trial from level rows, a seed, an auto-run flag and an
 * optional game speed: how the configured trial time becomes a tick limit, how start plays an
 * auto-run through to a result at once while a played trial advances by _step and delivers its
 * result through a promise, how AI humans draw traits from the configured ranges with the trial's
 * generator, which lines each kind of trial logs, and how destroying it empties its ticker. The
 * TrialWorld fixture supplies test player, AI and creature objects that record each tick in
 * world_log_record; tests set the global Configs before each make_trial.
 */
#include "trial/obj_trial.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/frame_loop.h"
#include "startup/program_parameters.h"
#include "trial/trial_result.h"
#include "trial_world_fixture.h"

namespace qm {
namespace {

using test::TestAi;
using test::TestPlayer;
using test::world_log_record;

struct ObjTrialTest : test::TrialWorld {};

TEST_F(ObjTrialTest, MaxTicksIsTheTrialTimeRoundedUpToWholeTicks) {
    Configs = test::test_configs(10);
    // A trial time of 10 gives 600 ticks, so 60 ticks per unit of time; 0.01 gives 0.6, rounded up
    // to 1 tick.
    EXPECT_EQ(make_trial({" "}, 1, true)->max_ticks, 600);
    Configs = test::test_configs(0.01);
    EXPECT_EQ(make_trial({" "}, 1, true)->max_ticks, 1);
}

TEST_F(ObjTrialTest, AutoRunPlaysEveryTickZeroToMaxMinusOneAndSurvives) {
    Configs = test::test_configs(0.05);  // 3 ticks
    // Player and monster on the first row, food on the second.
    auto trial = make_trial({"pm", "f "}, 5, true);
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0, 0, 0, 0});
    // An auto-run's start returns the result directly and gives no promise.
    const auto outcome = trial->start(traits);
    ASSERT_TRUE(outcome.result);
    EXPECT_FALSE(outcome.promise);
    // Each tick runs the player's handler and then the other two entities' handlers, all receiving
    // that tick number.
    EXPECT_EQ(world_log_record().ticks,
              (std::vector<std::string>{"p@0", "c@0", "c@0", "p@1", "c@1", "c@1", "p@2", "c@2", "c@2"}));
    const TrialResult& r = *outcome.result;
    EXPECT_EQ(r.type, TRES_SURVIVED);
    EXPECT_EQ(r.time_left, 0);
    EXPECT_EQ(r.num_monsters_remaining, 1);
    EXPECT_EQ(r.num_food_remaining, 1);
    EXPECT_EQ(r.num_humans_remaining, 1);
    EXPECT_EQ(r.energy_remaining, 3);
    EXPECT_DOUBLE_EQ(r.trial_score, 100 + 0.75 + 0.5);  // TIME 1, energy 3 of 4, O 0.5
    EXPECT_EQ(trial->state, TS_DONE);
    // tick returns false once the trial is done, and the tick count stays at 3.
    EXPECT_FALSE(trial->tick());  // after the end nothing changes
    EXPECT_EQ(trial->ticker.spent_ticks, 3);
    EXPECT_FALSE(trial->start(traits).result);  // start is accepted only once
}

TEST_F(ObjTrialTest, PlayerDeathEndsThePerishedTrialWithTheTicksLeft) {
    Configs = test::test_configs(0.1);  // 6 ticks
    world_log_record().player_dies_at = 1;
    // With six ticks and death at tick 1, ticks 0 and 1 are played, leaving 4, and the score is
    // 100 times 2 of 6 ticks.
    auto trial = make_trial({"p"}, 5, true);
    const TrialResult r = *trial->start(std::make_shared<PersonalityTraits>()).result;
    EXPECT_EQ(r.type, TRES_PERISHED);
    EXPECT_EQ(r.time_left, 4);
    EXPECT_EQ(r.energy_remaining, 0);
    EXPECT_EQ(r.num_humans_remaining, 0);
    EXPECT_DOUBLE_EQ(r.trial_score, 100.0 * 2 / 6);

    // A player that dies in the last tick: perished with time fraction 1.
    world_log_record() = {};
    world_log_record().player_dies_at = 5;
    const TrialResult last = *make_trial({"p"}, 5, true)->start(std::make_shared<PersonalityTraits>()).result;
    EXPECT_EQ(last.type, TRES_PERISHED);
    EXPECT_EQ(last.time_left, 0);
    EXPECT_DOUBLE_EQ(last.trial_score, 100);

    // A level without a player ends after one tick.
    const TrialResult none = *make_trial({" "}, 5, true)->start(std::make_shared<PersonalityTraits>()).result;
    EXPECT_EQ(none.type, TRES_PERISHED);
    EXPECT_EQ(none.time_left, 5);
}

// Each step adds the speed to a fractional carry and runs the whole ticks it holds: 2.5 gives 2.5,
// 5, 7.5 and 10, so 2, 5, 7 and 10 ticks; 0.5 gives 0, 1, 1, 2; speed 0 never ticks.
TEST_F(ObjTrialTest, GameSpeedsRunWholeTicksPerStepAndTheResultArrivesOneStepLater) {
    struct Case {
        double speed;
        std::vector<double> spent_after_each_step;
    } cases[] = {{1, {1, 2, 3}}, {0.5, {0, 1, 1, 2}}, {2.5, {2, 5, 7, 10}}, {0, {0, 0, 0}}};
    for (const Case& c : cases) {
        Configs = test::test_configs(100);
        auto trial = make_trial({"p"}, 1, false, c.speed);
        trial->start(std::make_shared<PersonalityTraits>());
        for (double expected : c.spent_after_each_step) {
            trial->_step();
            EXPECT_EQ(trial->ticker.spent_ticks, expected) << "speed " << c.speed;
        }
    }
    // The last trial made, at speed 0, has no fractional tick left over.
    EXPECT_EQ(Trial->tick_remainder, 0);

    Configs = test::test_configs(0.05);  // 3 ticks at speed 1
    auto trial = make_trial({"p"}, 1, false, 1);
    engine::RValue delivered;
    trial->start(std::make_shared<PersonalityTraits>())
        .promise->and_then([&](const engine::RValue& v) { delivered = v; });
    // Three steps play the three ticks while the trial stays running; the result is made one step
    // later and handed to the promise one step after that.
    for (int k = 0; k < 3; ++k) trial->_step();
    EXPECT_EQ(trial->state, TS_RUNNING);
    trial->_step();  // no tick: the survived result is made
    EXPECT_EQ(trial->state, TS_ENDED);
    EXPECT_TRUE(delivered.is_undefined());
    trial->_step();
    EXPECT_EQ(trial->state, TS_DONE);
    EXPECT_EQ(trial_result_from_value(delivered).type, TRES_SURVIVED);

    // A negative speed runs the rest of the trial in one Step.
    auto instant = make_trial({"p"}, 1, false, -1);
    instant->start(std::make_shared<PersonalityTraits>());
    instant->_step();
    EXPECT_EQ(instant->state, TS_ENDED);
    EXPECT_EQ(instant->ticker.spent_ticks, 3);
}

TEST_F(ObjTrialTest, AiHumansTakeTheirTraitsFromTheConfiguredRangesDrawnWithTheTrialRng) {
    Configs = test::test_configs(0.05, 3);
    // A random-type human, a type-1 human, a type-3 human and the player.
    auto trial = make_trial({"h1", "3p"}, 42, true);
    trial->start(std::make_shared<PersonalityTraits>());
    std::vector<std::shared_ptr<TestAi>> ais;
    for (const auto& inst : engine::instances_of(engine::obj::obj_human_ai))
        ais.push_back(std::dynamic_pointer_cast<TestAi>(inst));
    ASSERT_EQ(ais.size(), 3u);
    // The same draws by hand: the random-type AI first draws its range, then five traits each.
    Rng rng(42);
    // The random-type human first draws which range to use (0, 1 or 2); range k spans 0.1k to 0.1k
    // plus 0.05 in these configurations, then the four other traits are drawn before the next
    // human's.
    const double pick = rng.rng_irandom_range(0, 2);
    const double lo_h = 0.1 * pick;
    const double o_h = rng.rng_random_range(lo_h, lo_h + 0.05);
    EXPECT_DOUBLE_EQ(ais[0]->traits->openness, o_h);
    for (int k = 0; k < 4; ++k) rng.rng_random_range(0, 1);
    EXPECT_DOUBLE_EQ(ais[1]->traits->openness, rng.rng_random_range(0.1, 0.15));  // type 1
    // With only three ranges, type number 3 has none, so defaults are kept and an error is logged.
    EXPECT_EQ(ais[2]->traits->openness, 0.5);  // type 3 of three ranges: the defaults
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error, "has type number \"3\" but the configurations"));

    // With no trait ranges at all, a human's trait lookup logs the error below.
    Configs = test::test_configs(0.05, 0);
    make_trial({"h"}, 1, true)->start(std::make_shared<PersonalityTraits>());
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error,
                            "Configurations don't have any entries in ai_human_traits!"));
}

TEST_F(ObjTrialTest, EventLinesNameTheTrialAndTickAndAreSilentInUnnamedAutoRuns) {
    auto played = make_trial({"p"}, 9, false);
    // Event lines are prefixed with a coloured trial id and the current tick.
    const std::string prefix = "[#55dd55]TRIAL(" + std::to_string(played->id()) + ") TICK#0[/c] ";
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, prefix + "Trial initialized."));
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, prefix + "Seed: 9"));
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, prefix + "Level: lvl"));

    capture.lines.clear();
    // ProgramParams is global; it is saved and restored so the change does not reach other tests.
    const auto saved = ProgramParams;
    // With no auto-run output set, an auto-run logs no trial line at all; with one set it logs the
    // end but not the trait dump.
    ProgramParams.auto_run_output.reset();
    make_trial({"p"}, 9, true)->start(std::make_shared<PersonalityTraits>());
    for (const auto& line : capture.lines) EXPECT_EQ(line.text.find("TRIAL("), std::string::npos) << line.text;
    ProgramParams.auto_run_output = "out.csv";
    make_trial({"p"}, 9, true)->start(std::make_shared<PersonalityTraits>());
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, "Trial ended."));
    EXPECT_FALSE(capture.has(StartupReportCapture::Line::Level::Info, "Traits and action weights"));
    ProgramParams = saved;
}

// The field is stored after the dump, so entities spawn as in a played trial; what only shows or sounds asks
// trial_is_auto_run(), which already holds while an auto-run's level is dumped (and not in a played trial's).
TEST_F(ObjTrialTest, SpawnedEntitiesSeeTheFieldUnsetButTheWorldUnseenAndCleanUpEmptiesTheTicker) {
    std::vector<std::pair<bool, bool>> seen_during_dump;  // the field, the presentation's question
    engine::object_set_factory(engine::obj::obj_monster, [&]() -> std::shared_ptr<engine::Instance> {
        // Records, as each monster is made, the trial's stored flag and the presentation's
        // question.
        seen_during_dump.emplace_back(Trial->is_auto_run, current_trial_is_auto_run());
        return std::make_shared<test::TestCreature>();
    });
    make_trial({"m"}, 1, false);
    auto trial = make_trial({"pm"}, 1, true);
    EXPECT_EQ(seen_during_dump, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
    EXPECT_TRUE(trial->is_auto_run);
    EXPECT_FALSE(trial->dumping_auto_run);
    EXPECT_TRUE(current_trial_is_auto_run());
    EXPECT_TRUE(trial_is_auto_run());
    // One handler each for the player and the monster.
    EXPECT_EQ(trial->ticker.handlers.size(), 2u);
    engine::instance_destroy(*trial);
    EXPECT_TRUE(trial->ticker.handlers.empty());
    EXPECT_FALSE(capture.has(StartupReportCapture::Line::Level::Info, "Trial cleaned up."));  // silent auto-run
    engine::instance_destroy(*make_trial({" "}, 1, false));
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, "Trial cleaned up."));
}

}  // namespace
}  // namespace qm
