// Overlap test of two rectangles given by two corners each, in any order.
#pragma once

namespace engine {

// 1 when every corner of the source rectangle lies within the destination (edges included), 2 when they overlap
// otherwise (touching at an edge or a corner counts), 0 when they have no point in common. Corners are ordered
// first and compared in single precision.
int rectangle_in_rectangle(double sx1, double sy1, double sx2, double sy2, double dx1, double dy1, double dx2,
                           double dy2);

}  // namespace engine
