/*
 * Checks the waiters that trial code hands out: tick waits counted in ticker passes, condition and
 * one-step waits settled by later frames, and room changes settled once the new room runs. Each
 * test builds the trial world, switches the engine to a manual clock and runs one frame. It then
 * drives ticks with ticker.tick() or frames with run_frame() and records when each and_then
 * callback fires.
 */
#include "trial/waiters.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "trial_world_fixture.h"

namespace qm {
namespace {

struct WaitersTest : test::TrialWorld {
    WaitersTest() {
        engine::clock_set_manual(16667);
        engine::run_frame();  // the manual clock moves from the second frame of a process on
    }
    ~WaitersTest() override { engine::clock_set_real(); }
};

TEST_F(WaitersTest, TickWaitsEndInTheRightPassAndOnlyOnce) {
    auto trial = make_trial({"p "}, 1, true);
    const auto player = engine::instance_find(engine::obj::obj_human_player, 0);
    std::vector<std::string> done;
    for (double n : {0.0, 1.0, 1.5, 3.0})
        wait_ticks(trial, player, n)->and_then([&done, n](const engine::RValue&) {
            // The label is the wait length cut to three characters plus the ticks spent when it
            // ended. For example, 1.5 prints as "1.500000", which is cut to "1.5".
            done.push_back(std::to_string(n).substr(0, 3) + "@" + std::to_string(static_cast<int>(Trial->ticker.spent_ticks)));
        });
    // A wait started inside a pass does not count that pass.
    bool started = false;
    // Acts only on the first pass, so the inner one-tick wait starts inside a pass.
    trial->ticker.on_tick(player, [&](double, Rng*) {
        if (started) return;
        started = true;
        wait_ticks(trial, player, 1)->and_then([&](const engine::RValue&) {
            done.push_back("inner@" + std::to_string(static_cast<int>(Trial->ticker.spent_ticks)));
        });
    });
    // Five passes are more than the longest wait needs, so a second firing of any wait would show
    // up.
    for (int k = 0; k < 5; ++k) trial->ticker.tick();
    // The 0 and 1 waits end in the first pass, 1.5 and the inner wait in the second, and 3 in the
    // third, each exactly once.
    EXPECT_EQ(done, (std::vector<std::string>{"0.0@0", "1.0@0", "1.5@1", "inner@1", "3.0@2"}));
}

TEST_F(WaitersTest, TickWaitOnAGoneInstanceNeverEnds) {
    auto trial = make_trial({"pm"}, 1, true);
    const auto monster = engine::instance_find(engine::obj::obj_monster, 0);
    bool fulfilled = false;
    wait_ticks(trial, monster, 2)->and_then([&](const engine::RValue&) { fulfilled = true; });
    trial->ticker.tick();
    // Destroyed after one pass, before the two-tick wait could end.
    engine::instance_destroy(monster);
    for (int k = 0; k < 4; ++k) trial->ticker.tick();
    EXPECT_FALSE(fulfilled);
    // The waiter goes once its trial is gone.
    engine::instance_destroy(*trial);
    engine::run_frame();
    EXPECT_EQ(engine::instance_number(engine::obj::obj_tick_waiter), 0);
}

TEST_F(WaitersTest, ConditionAndStepWaitsAreFulfilledInALaterStep) {
    int condition_calls = 0;
    bool condition_done = false, step_done = false;
    // True from the second call on.
    wait_condition([&] { return ++condition_calls >= 2; })->and_then([&](const engine::RValue&) { condition_done = true; });
    wait_one_step()->and_then([&](const engine::RValue&) { step_done = true; });
    // Neither wait acts when it is created.
    EXPECT_EQ(condition_calls, 0);
    EXPECT_FALSE(step_done);
    engine::run_frame();
    EXPECT_TRUE(step_done);
    EXPECT_FALSE(condition_done);
    engine::run_frame();
    EXPECT_TRUE(condition_done);
    // A settled condition waiter removes itself.
    EXPECT_EQ(engine::instance_number(engine::obj::obj_condition_waiter), 0);
}

TEST_F(WaitersTest, RoomGoerRestartsTheCurrentRoomAndIsFulfilledThere) {
    const auto before = engine::instance_find(engine::obj::obj_human_player, 0);
    make_trial({"p"}, 1, true);
    int fulfilled = 0;
    // Two requests for the same room are both settled by the single restart.
    room_goto_or_restart(engine::room_trial)->and_then([&](const engine::RValue&) { ++fulfilled; });
    room_goto_or_restart(engine::room_trial)->and_then([&](const engine::RValue&) { ++fulfilled; });
    EXPECT_EQ(fulfilled, 0);
    engine::run_frame();  // the restart happens at the end of this frame
    EXPECT_EQ(fulfilled, 0);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_human_player), 0);  // the old world went with the room
    engine::run_frame();
    EXPECT_EQ(fulfilled, 2);
    // Room goers persist through the restart only until they have settled.
    EXPECT_EQ(engine::instance_number(engine::obj::obj_room_goer), 0);
    (void)before;
}

}  // namespace
}  // namespace qm
