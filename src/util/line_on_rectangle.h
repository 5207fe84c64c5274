// Whether a segment touches a rectangle, for line-of-sight tests over cells: the engine's test, under the name
// the game's code uses. The result is rectangle_in_triangle's code (0 apart, 1 inside, 2 overlapping) for the thin
// triangle (x1, y1), (x2, y2), (x2 + 1, y2 + 1) that stands for the segment.
#pragma once

#include "engine/maths.h"

namespace qm {

using engine::line_on_rectangle;

}  // namespace qm
