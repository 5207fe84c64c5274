// Seeded two-dimensional gradient noise (the four diagonal gradients), periodic in `size` along both axes,
// sampled one value at a time. The same size and generator state give the same noise field.
#pragma once

#include <vector>

#include "random/rng.h"

namespace qm {

class PerlinGeneratorCpu2d {
public:
    // size: the period in lattice cells, a power of two. Draws exactly `size` times from the rng.
    PerlinGeneratorCpu2d(int size, Rng& rng);

    // The noise at (x, y) in lattice units, mapped onto [0, 1]; exactly 0.5 at whole coordinates.
    double get(double x, double y) const;

    int size;
    // A permutation of 0 .. size - 1, then the same again.
    std::vector<int> permutation;
};

std::vector<int> __make_perlin_permutation(int size, Rng& rng);
// The gradient a permutation value selects: (1, 1), (-1, 1), (-1, -1), (1, -1) for value & 3 = 0 .. 3.
double __get_constant_vector_x(int v);
double __get_constant_vector_y(int v);
// 6t^5 - 15t^4 + 10t^3, evaluated as ((6t - 15)t + 10)t t t.
double __fade(double t);

}  // namespace qm
