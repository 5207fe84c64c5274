/*
 * Sorts each rectangle's corners, then classifies the pair as apart (0), source inside destination
 * (1) or overlapping (2).
 */
#include "engine/rectangle_in_rectangle.h"

#include <algorithm>

namespace engine {

int rectangle_in_rectangle(double sx1, double sy1, double sx2, double sy2, double dx1, double dy1, double dx2,
                           double dy2) {
    // The float casts make values that differ only beyond single precision compare equal.
    const float s_left = static_cast<float>(std::min(sx1, sx2));
    const float s_right = static_cast<float>(std::max(sx1, sx2));
    const float s_top = static_cast<float>(std::min(sy1, sy2));
    const float s_bottom = static_cast<float>(std::max(sy1, sy2));
    const float d_left = static_cast<float>(std::min(dx1, dx2));
    const float d_right = static_cast<float>(std::max(dx1, dx2));
    const float d_top = static_cast<float>(std::min(dy1, dy2));
    const float d_bottom = static_cast<float>(std::max(dy1, dy2));

    // Strict comparisons, so rectangles sharing only an edge or a corner pass and are not 0.
    if (s_right < d_left || s_left > d_right || s_bottom < d_top || s_top > d_bottom) return 0;
    // Containment includes equal edges, so a rectangle tested against itself gives 1.
    if (s_left >= d_left && s_right <= d_right && s_top >= d_top && s_bottom <= d_bottom) return 1;
    return 2;
}

}  // namespace engine
