/*
 * Checks the CPU 2D Perlin generator against properties that hold for any seed. Its table is a
 * shuffle of 0..size-1 stored twice, and building it takes size draws from the Rng. Equal seeds
 * give equal fields, and values lie in 0..1 with 0.5 on whole coordinates. The field repeats every
 * size units, and the gradient and fade helpers give fixed values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "world/perlin_noise.h"

namespace qm {
namespace {

// Sorting the first half back to 0..31 shows it is a shuffle, and the second half copies it, so
// entries i and i + 32 always agree.
TEST(PerlinNoise, PermutationHoldsEveryNumberTwice) {
    Rng rng(42);
    const PerlinGeneratorCpu2d noise(32, rng);
    ASSERT_EQ(noise.permutation.size(), 64u);
    std::vector<int> first(noise.permutation.begin(), noise.permutation.begin() + 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(noise.permutation[i + 32], noise.permutation[i]);
    std::sort(first.begin(), first.end());
    for (int i = 0; i < 32; ++i) EXPECT_EQ(first[i], i);
}

// Equal seed states show that construction advanced the Rng exactly as 32 calls of rng_random(1)
// do.
TEST(PerlinNoise, MakingAGeneratorDrawsExactlySizeTimes) {
    Rng made(7), counted(7);
    const PerlinGeneratorCpu2d noise(32, made);
    for (int i = 0; i < 32; ++i) counted.rng_random(1);
    EXPECT_EQ(made.seed, counted.seed);
}

TEST(PerlinNoise, SameSeedSameField) {
    Rng a(123), b(123);
    const PerlinGeneratorCpu2d na(32, a), nb(32, b);
    EXPECT_EQ(na.permutation, nb.permutation);
    for (double x = -3; x < 40; x += 0.37)
        for (double y = -2; y < 5; y += 0.61) EXPECT_EQ(na.get(x, y), nb.get(x, y));
}

// On a whole coordinate the offset from the cell's own corner is (0, 0), so that corner's dot
// product is 0 and fade(0) gives it full weight: n = 0, and (1 + n) * 0.5 = 0.5.
TEST(PerlinNoise, HalfAtWholeCoordinatesAndWithinRange) {
    Rng rng(99);
    const PerlinGeneratorCpu2d noise(32, rng);
    for (int x = -40; x <= 40; x += 3)
        for (int y = -5; y <= 70; y += 4) EXPECT_EQ(noise.get(x, y), 0.5);
    double lo = 1, hi = 0;
    for (double x = 0; x < 32; x += 0.13)
        for (double y = 0; y < 8; y += 0.29) {
            const double v = noise.get(x, y);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_GE(lo, 0.0);
    EXPECT_LE(hi, 1.0);
    EXPECT_LT(lo, 0.4);  // a real field, not a constant
    EXPECT_GT(hi, 0.6);
}

// With size 32, x = 33.25 wraps to 1.25, x = -0.5 to 31.5, and y = -31.25 to 0.75.
TEST(PerlinNoise, Periodic) {
    Rng rng(5);
    const PerlinGeneratorCpu2d noise(32, rng);
    EXPECT_EQ(noise.get(33.25, 0.5), noise.get(1.25, 0.5));
    EXPECT_EQ(noise.get(-0.5, 0.75), noise.get(31.5, 0.75));
    EXPECT_EQ(noise.get(2.5, -31.25), noise.get(2.5, 0.75));
}

TEST(PerlinNoise, GradientsAndFade) {
    const double xs[] = {1, -1, -1, 1}, ys[] = {1, 1, -1, -1};
    for (int v = 0; v < 12; ++v) {
        EXPECT_EQ(__get_constant_vector_x(v), xs[v & 3]);
        EXPECT_EQ(__get_constant_vector_y(v), ys[v & 3]);
    }
    EXPECT_EQ(__fade(0), 0);
    EXPECT_EQ(__fade(1), 1);
    EXPECT_EQ(__fade(0.5), 0.5);
    // fade(t) = 6t^5 - 15t^4 + 10t^3, so at 0.25 it is 0.005859375 - 0.05859375 + 0.15625 =
    // 0.103515625.
    EXPECT_DOUBLE_EQ(__fade(0.25), 6 * 0.0009765625 - 15 * 0.00390625 + 10 * 0.015625);
}

TEST(PerlinNoise, KnownValueFromTheCornerGradients) {
    // With the permutation set by hand the value follows from the corner gradients alone.
    Rng rng(1);
    PerlinGeneratorCpu2d noise(2, rng);
    // Size 2 needs a table of 2 * 2 entries, the shuffle stored twice.
    noise.permutation = {0, 1, 0, 1};
    // Corners of cell (0, 0): hashes P[P[0]+0]=0, P[P[1]+0]=1, P[P[0]+1]=1, P[P[1]+1]=0.
    const double xf = 0.5, yf = 0.5;
    const double d00 = xf + yf;                 // gradient (1, 1)
    const double d10 = -(xf - 1) + yf;          // gradient (-1, 1)
    const double d01 = -xf + (yf - 1);          // gradient (-1, 1)
    const double d11 = (xf - 1) + (yf - 1);     // gradient (1, 1)
    // At xf = yf = 0.5 fade gives 0.5 and d00 = 1, d10 = 1, d01 = -1, d11 = -1, so both inner
    // lerps are 0, n = 0 and the expected value is 0.5.
    const double n = (d00 + (d01 - d00) * 0.5) + ((d10 + (d11 - d10) * 0.5) - (d00 + (d01 - d00) * 0.5)) * 0.5;
    EXPECT_DOUBLE_EQ(noise.get(0.5, 0.5), (1 + n) * 0.5);
}

}  // namespace
}  // namespace qm
