// The measured frame rates: `fps`, the frames run in the last whole second of real time (at most the target
// rate), and `fps_real`, the rate the last frame's own processing time would allow (uncapped, so it shows the
// headroom). Real time is used in every mode: these describe the machine, not the game's clock.
#pragma once

#include <cstdint>

namespace engine {

class FrameRate {
public:
    // One frame that began at `start_us` (microseconds on a steady clock) and took `work_us` to process.
    void frame(int64_t start_us, int64_t work_us);
    // Frames counted in the last completed second, capped at `target` (the whole count before a second ends).
    double fps(double target) const;
    double fps_real() const;

private:
    int64_t second_start_us_ = -1;
    int frames_this_second_ = 0;
    int last_second_frames_ = -1;
    double fps_real_ = 0;
};

// The program's frame rates, measured by the frame loop.
double fps();
double fps_real();
FrameRate& frame_rate();

}  // namespace engine
