/*
 * Drives trial_run, which restarts the room, builds a trial from a level, traits, an optional
 * header and the score total so far, and returns a promise fulfilled with the result value once
 * the trial ends. The tests follow it frame by frame on the manual clock: when the trial appears,
 * when the configs are read, what a second run does to the first, and how a set-up error rejects.
 */
#include "session/trial_run.h"

#include <gtest/gtest.h>

#include "session_world.h"
#include "trial/trial_result.h"

namespace qm {
namespace {

using test::TestPlayer;

struct TrialRunTest : test::SessionWorld {
    // The first human player instance as a TestPlayer, or null when there is none or it is of
    // another type.
    std::shared_ptr<TestPlayer> player() {
        return std::dynamic_pointer_cast<TestPlayer>(
            engine::instance_get(engine::instance_find(engine::obj::obj_human_player, 0)));
    }
};

TEST_F(TrialRunTest, WithoutAHeaderTheTrialStartsInTheStepAfterTheRoomStartAndResolvesWithItsResult) {
    Configs = test::test_configs(0.05);  // 3 ticks
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.25, 0.5, 0.5, 0.5, 0.5});
    // The total 12 passed last is what the trial keeps as total_score_before_this_trial.
    PromiseRef run = trial_run(level({"pm"}), 4, traits, std::nullopt, 12);
    EXPECT_FALSE(trial_exists());
    engine::run_frame();  // the room restarts at the end of this frame
    EXPECT_FALSE(trial_exists());
    engine::run_frame();  // the room goer's Step: initialise and start in one Step
    ASSERT_TRUE(trial_exists());
    EXPECT_EQ(Trial->state, TS_RUNNING);
    EXPECT_EQ(Trial->ticker.spent_ticks, 0);
    EXPECT_EQ(Trial->total_score_before_this_trial, 12);
    ASSERT_TRUE(player() && player()->traits);
    EXPECT_EQ(player()->traits->openness, 0.25);
    EXPECT_EQ(Trial->traits, traits);  // the caller's record, not a copy

    // Three Steps tick, the fourth makes the result, the fifth delivers it.
    for (int k = 0; k < 4; ++k) engine::run_frame();
    EXPECT_EQ(run->state(), PromiseState::pending);
    engine::run_frame();
    ASSERT_EQ(run->state(), PromiseState::fulfilled);
    const TrialResult result = trial_result_from_value(run->value());
    EXPECT_EQ(result.type, TRES_SURVIVED);
    EXPECT_DOUBLE_EQ(result.trial_score, 100 + 0.75 + 0.25);
}

TEST_F(TrialRunTest, TheGameSpeedIsReadWhenTheTrialIsMade) {
    Configs = test::test_configs(10);
    PromiseRef run = trial_run(level({"p"}), 1, std::make_shared<PersonalityTraits>(), std::nullopt, 0);
    auto instant = test::test_configs(10);
    instant->game_speed = -1;
    // Configs is replaced after trial_run returns; the trial must take the new game speed of -1,
    // and finishing within five frames shows the slow speed of the first configs was not used.
    Configs = instant;  // changed after the call, before the trial is made
    ASSERT_TRUE(run_until([&] { return trial_exists(); }));
    EXPECT_EQ(Trial->game_speed, -1);
    ASSERT_TRUE(run_until([&] { return run->state() != PromiseState::pending; }, 5));
    EXPECT_EQ(trial_result_from_value(run->value()).type, TRES_SURVIVED);
}

TEST_F(TrialRunTest, ARunDuringATrialDestroysItAndOnlyTheNewRunResolves) {
    Configs = test::test_configs(1);  // 60 ticks
    PromiseRef first = trial_run(level({"p"}), 1, std::make_shared<PersonalityTraits>(), std::nullopt, 0);
    ASSERT_TRUE(run_until([&] { return trial_exists() && Trial->ticker.spent_ticks >= 5; }));
    const auto old_trial = Trial;
    const double reached = old_trial->ticker.spent_ticks;
    // Cleared so the clean-up line can only come from the second call.
    capture.lines.clear();

    PromiseRef second = trial_run(level({"pm"}), 2, std::make_shared<PersonalityTraits>(), std::nullopt, 0);
    EXPECT_FALSE(old_trial->exists());
    EXPECT_FALSE(trial_exists());
    // The clean-up message carries the tick the first trial had reached.
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info,
                            "TICK#" + engine::RValue(reached).to_string() + "[/c] Trial cleaned up."));

    ASSERT_TRUE(run_until([&] { return second->state() != PromiseState::pending; }, 100));
    EXPECT_EQ(second->state(), PromiseState::fulfilled);
    EXPECT_EQ(trial_result_from_value(second->value()).num_monsters_remaining, 1);
    // The destroyed trial's promise is never settled.
    EXPECT_EQ(first->state(), PromiseState::pending);
}

TEST_F(TrialRunTest, ASetUpErrorRejectsWithItsText) {
    // A null level is a set-up error: the promise is rejected within a few frames and the reason
    // contains "no level".
    PromiseRef no_level = trial_run(nullptr, 1, std::make_shared<PersonalityTraits>(), std::nullopt, 0);
    no_level->and_catch([](const engine::RValue&) {});
    ASSERT_TRUE(run_until([&] { return no_level->state() != PromiseState::pending; }, 5));
    EXPECT_EQ(no_level->state(), PromiseState::rejected);
    EXPECT_NE(no_level->reason().to_string().find("no level"), std::string::npos) << no_level->reason().to_string();
}

}  // namespace
}  // namespace qm
