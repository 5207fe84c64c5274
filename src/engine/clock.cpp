/*
 * Keeps one process-wide clock state. get_timer reads either the manual reading or the steady
 * clock's elapsed time plus an offset. Switching modes copies one reading into the other so time
 * continues. clock_begin_frame steps the manual clock and records the frame delta.
 */
#include "engine/clock.h"

#include <chrono>

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

struct ClockState {
    Steady::time_point start = Steady::now();
    bool manual = false;
    int64_t manual_us = 0;
    int64_t frame_step_us = 0;
    // The real clock's reading is offset so that switching modes never moves time backwards.
    int64_t real_offset_us = 0;
    int64_t last_frame_us = -1;
    int64_t delta_us = 0;
    int64_t frames = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

int64_t real_us() {
    ClockState& s = state();
    return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - s.start).count() + s.real_offset_us;
}

}  // namespace

int64_t get_timer() { return state().manual ? state().manual_us : real_us(); }

int64_t current_time() { return get_timer() / 1000; }

int64_t delta_time() { return state().delta_us; }

int64_t frame_count() { return state().frames; }

void clock_set_manual(int64_t frame_step_us) {
    ClockState& s = state();
    // Only a switch from real time copies the real reading; a repeated call keeps the manual time
    // and changes only the step.
    if (!s.manual) s.manual_us = real_us();
    s.manual = true;
    s.frame_step_us = frame_step_us < 0 ? 0 : frame_step_us;
}

void clock_set_manual_reading(int64_t microseconds) {
    ClockState& s = state();
    if (s.manual) s.manual_us = microseconds;
}

void clock_set_real() {
    ClockState& s = state();
    if (!s.manual) return;
    s.manual = false;
    // Sets the offset so real_us() now returns the manual reading; for example, manual 5,000,000
    // against real 3,000,000 adds 2,000,000.
    s.real_offset_us += s.manual_us - real_us();
}

bool clock_is_manual() { return state().manual; }

void clock_advance(int64_t microseconds) {
    if (state().manual && microseconds > 0) state().manual_us += microseconds;
}

void clock_begin_frame() {
    ClockState& s = state();
    // The first frame does not step; with a step of 16,667, frame 1 has delta 0 and frame 2 a
    // delta of 16,667.
    if (s.manual && s.frames > 0) s.manual_us += s.frame_step_us;
    int64_t now = get_timer();
    s.delta_us = s.last_frame_us < 0 ? 0 : now - s.last_frame_us;
    s.last_frame_us = now;
    ++s.frames;
}

}  // namespace engine
