// The trial world of the trial tests, with a manual clock, for the trial runner and the sessions.
#pragma once

#include <functional>

#include "../trial/trial_world_fixture.h"
#include "engine/clock.h"
#include "engine/frame_loop.h"

namespace qm::test {

struct SessionWorld : TrialWorld {
    SessionWorld() {
        engine::clock_set_manual(16667);
        engine::run_frame();  // the manual clock moves from the second frame of a process on
    }
    ~SessionWorld() override { engine::clock_set_real(); }

    // Runs frames until `done` holds; false when it does not within `limit` frames.
    static bool run_until(const std::function<bool()>& done, int limit = 200) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            engine::run_frame();
        }
        return done();
    }
};

}  // namespace qm::test
