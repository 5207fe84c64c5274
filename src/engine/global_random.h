// The platform's global random generator, for draws that need not be reproduced (presentation, fresh seeds).
// Reproducible simulation draws come from a seeded `Rng` instead. The generator starts from a fixed seed until
// `randomize` seeds it from the clock.
#pragma once

#include <cstdint>

namespace engine {

// Seeds the global generator from the clock; returns the seed used.
uint64_t randomize();
void random_set_seed(uint64_t seed);
uint64_t random_get_seed();

// Uniform real in [0, n) (n may be negative: (n, 0]).
double random(double n);
// Uniform real between the two bounds, in either order.
double random_range(double x1, double x2);
// Whole number from 0 to n (truncated toward zero), both ends included.
double irandom(double n);
// Whole number between the two bounds (both truncated toward zero), in either order, both ends included.
double irandom_range(double x1, double x2);

}  // namespace engine
