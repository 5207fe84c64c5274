#include "engine/frame_rate.h"

#include <algorithm>

#include "engine/room.h"

namespace engine {

void FrameRate::frame(int64_t start_us, int64_t work_us) {
    if (second_start_us_ < 0) second_start_us_ = start_us;
    // A frame that starts a new second closes the one before it (or several, after a long pause).
    if (start_us - second_start_us_ >= 1000000) {
        last_second_frames_ = start_us - second_start_us_ >= 2000000 ? 0 : frames_this_second_;
        second_start_us_ = start_us - (start_us - second_start_us_) % 1000000;
        frames_this_second_ = 0;
    }
    ++frames_this_second_;
    // A frame faster than the clock can tell counts as one microsecond.
    fps_real_ = 1e6 / static_cast<double>(std::max<int64_t>(work_us, 1));
}

double FrameRate::fps(double target) const {
    const int frames = last_second_frames_ >= 0 ? last_second_frames_ : frames_this_second_;
    return std::min(static_cast<double>(frames), target);
}

double FrameRate::fps_real() const { return fps_real_; }

FrameRate& frame_rate() {
    static FrameRate rate;
    return rate;
}

double fps() { return frame_rate().fps(room_speed()); }
double fps_real() { return frame_rate().fps_real(); }

}  // namespace engine
