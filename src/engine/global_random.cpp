/*
 * Keeps one process-wide 64-bit Mersenne Twister, together with the seed it was last given, in a
 * function-local static, so every draw function shares one stream. random_set_seed or randomize
 * restarts that stream. Each draw maps one 53-bit uniform from unit onto the range it was asked
 * for.
 */
#include "engine/global_random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {

struct GlobalGenerator {
    uint64_t seed = 0;
    std::mt19937_64 engine{0};
};

GlobalGenerator& generator() {
    static GlobalGenerator g;
    return g;
}

// Uniform in [0, 1) from the top 53 bits, the same on every standard library.
double unit() { return static_cast<double>(generator().engine() >> 11) * 0x1.0p-53; }

// Rounds toward zero: -2.7 gives -2 and 2.7 gives 2.
double truncated(double x) { return x < 0 ? -std::floor(-x) : std::floor(x); }

}  // namespace

uint64_t randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Only the low 32 bits of the clock count are kept, so the returned seed always fits in 32
    // bits.
    const uint64_t seed = static_cast<uint64_t>(now) & 0xffffffffULL;
    random_set_seed(seed);
    return seed;
}

void random_set_seed(uint64_t seed) {
    generator().seed = seed;
    generator().engine.seed(seed);
}

uint64_t random_get_seed() { return generator().seed; }

double random(double n) { return unit() * n; }

double random_range(double x1, double x2) { return std::min(x1, x2) + unit() * std::fabs(x2 - x1); }

double irandom(double n) {
    const double k = std::floor(std::fabs(n));
    // For n = 3.7, k is 3 and r = floor(u * 4) is one of 0 to 3, each with chance 1/4; for n =
    // -3.7 the result is one of 0 to -3.
    const double r = std::floor(unit() * (k + 1));
    return n < 0 ? -r : r;
}

double irandom_range(double x1, double x2) {
    const double t1 = truncated(x1);
    const double t2 = truncated(x2);
    const double lo = std::min(t1, t2);
    // For x1 = -2.5 and x2 = 3.9, t1 is -2 and t2 is 3, so lo is -2 and the width is 6, which
    // gives a result from -2 to 3.
    return lo + std::floor(unit() * (std::fabs(t1 - t2) + 1));
}

}  // namespace engine
