#include <gtest/gtest.h>

#include "engine/frame_rate.h"

using namespace engine;

namespace {

// Frames at a fixed interval and work time, for `seconds` of time starting at `start_us`.
int64_t run(FrameRate& rate, int64_t start_us, int64_t interval_us, int64_t work_us, double seconds) {
    int64_t t = start_us;
    for (; t < start_us + static_cast<int64_t>(seconds * 1e6); t += interval_us) rate.frame(t, work_us);
    return t;
}

TEST(FrameRate, FpsCountsTheLastWholeSecondCappedAtTheTargetAndFpsRealTheLastFramesWork) {
    struct Case {
        int64_t interval_us, work_us;
        double target, fps, fps_real;
    } cases[] = {
        {1000000 / 30, 10000, 60, 30, 100},     // a slow machine: 30 frames a second, 10 ms each
        {1000000 / 120, 2000, 60, 60, 500},     // faster than the target: capped, headroom shown uncapped
        {1000000 / 60, 0, 60, 60, 1e6},         // work below the clock's resolution counts as 1 us
    };
    for (const Case& c : cases) {
        FrameRate rate;
        const int64_t end = run(rate, 5000000, c.interval_us, c.work_us, 2.5);
        rate.frame(end, c.work_us);
        EXPECT_NEAR(rate.fps(c.target), c.fps, 1) << c.interval_us;
        EXPECT_DOUBLE_EQ(rate.fps_real(), c.fps_real) << c.interval_us;
    }
}

TEST(FrameRate, APauseOfSeveralSecondsShowsNoFramesForTheSecondThatPassedEmpty) {
    FrameRate rate;
    const int64_t end = run(rate, 0, 1000000 / 60, 1000, 1.5);
    EXPECT_NEAR(rate.fps(60), 60, 1);
    rate.frame(end + 3000000, 1000);  // the program stood still (a modal dialog) for three seconds
    EXPECT_EQ(rate.fps(60), 0);
    // Before the first second has ended, the frames so far.
    FrameRate fresh;
    run(fresh, 0, 100000, 1000, 0.5);
    EXPECT_EQ(fresh.fps(60), 5);
}

}  // namespace
