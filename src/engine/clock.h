// The game's one clock. Real time by default; a manual clock (tests, headless runs) moves only when told to, or
// by a fixed step at the start of each frame, so that runs are reproducible and as fast as the machine allows.
#pragma once

#include <cstdint>

namespace engine {

// Whole milliseconds since the program started, read anew at each call.
int64_t current_time();
// Microseconds since the program started.
int64_t get_timer();
// Microseconds between the starts of the last two frames.
int64_t delta_time();
// Frames begun since the program started.
int64_t frame_count();

// Switches to the manual clock (its time continues from the current reading). `frame_step_us` is how far each
// frame start moves it; 0 leaves it to clock_advance.
void clock_set_manual(int64_t frame_step_us);
// Puts the manual clock at a known reading (microseconds), so what moves with time starts from the same point
// whatever ran before in the process; ignored by the real clock.
void clock_set_manual_reading(int64_t microseconds);
// Back to real time (continuing from the current reading).
void clock_set_real();
bool clock_is_manual();
// Moves the manual clock on; ignored by the real clock.
void clock_advance(int64_t microseconds);
// Called by the frame loop at the start of each frame.
void clock_begin_frame();

}  // namespace engine
