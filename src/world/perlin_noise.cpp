/*
 * Builds the doubled permutation table from the caller's Rng and samples gradient noise from it.
 * get finds the lattice square holding (x, y) and hashes its four corners through the table to
 * pick diagonal gradients. It dots each gradient with the offset from its corner and blends the
 * four results with the fade curve.
 */
#include "world/perlin_noise.h"

#include <cmath>
#include <cstdint>

#include "engine/maths.h"

namespace qm {

std::vector<int> __make_perlin_permutation(int size, Rng& rng) {
    std::vector<int> p(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) p[i] = i;
    rng.rng_array_shuffle(p);
    // With the table doubled, P[X + 1] + Y + 1 never needs a second wrap. Since X + 1 is at most
    // size, the lookup index is at most (size - 1) + size. For example, with size 8 and X = 7,
    // P[8] equals P[0] and the outer index is at most 15.
    p.resize(2 * static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) p[i + size] = p[i];
    return p;
}

double __get_constant_vector_x(int v) {
    const int h = v & 3;
    return (h == 0 || h == 3) ? 1.0 : -1.0;
}

double __get_constant_vector_y(int v) {
    const int h = v & 3;
    return (h == 0 || h == 1) ? 1.0 : -1.0;
}

double __fade(double t) { return ((6 * t - 15) * t + 10) * t * t * t; }

PerlinGeneratorCpu2d::PerlinGeneratorCpu2d(int size_, Rng& rng)
    : size(size_), permutation(__make_perlin_permutation(size_, rng)) {}

double PerlinGeneratorCpu2d::get(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    // Masked on 64-bit two's-complement integers, so negative coordinates wrap around too.
    const auto mask = static_cast<int64_t>(size - 1);
    // The mask acts as a modulo only when size is a power of two. For example, with size 8, x =
    // -1.5 floors to -2, and -2 & 7 gives 6.
    const auto X = static_cast<std::size_t>(static_cast<int64_t>(fx) & mask);
    const auto Y = static_cast<std::size_t>(static_cast<int64_t>(fy) & mask);
    const double xf = x - fx, yf = y - fy;
    const auto& P = permutation;
    const int h00 = P[P[X] + Y];
    const int h10 = P[P[X + 1] + Y];
    const int h01 = P[P[X] + Y + 1];
    const int h11 = P[P[X + 1] + Y + 1];
    const auto dot = [](int h, double ox, double oy) {
        return ox * __get_constant_vector_x(h) + oy * __get_constant_vector_y(h);
    };
    const double d00 = dot(h00, xf, yf);
    const double d10 = dot(h10, xf - 1, yf);
    const double d01 = dot(h01, xf, yf - 1);
    const double d11 = dot(h11, xf - 1, yf - 1);
    // The fade curve has zero first and second derivatives at 0 and 1, so the blend has no creases
    // along the lattice lines.
    const double u = __fade(xf), v = __fade(yf);
    // The four results are blended along y within each column first, then across the two columns
    // along x.
    const double n = engine::lerp(engine::lerp(d00, d01, v), engine::lerp(d10, d11, v), u);
    return (1 + n) * 0.5;
}

}  // namespace qm
