#include "random/rng.h"

namespace qm {

namespace {

// -1, 0 or 1.
double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// Truncation toward zero written as the generator's formulas need it: floor(|x|) * sign(x).
double truncated(double x) { return std::floor(std::fabs(x)) * sign(x); }

}  // namespace

double rng_seed_in_range(double seed) {
    if (!std::isfinite(seed)) throw std::invalid_argument("A seed must be a finite number.");
    // fmod is exact, and a whole number stays whole: the result is the exact remainder of the truncated seed.
    double reduced = std::fmod(std::trunc(seed), Rng::m);
    if (reduced < 0) reduced += Rng::m;
    return reduced + 0.0;  // -0 becomes 0
}

double Rng::rng_random(double n) {
    step();
    const double u = seed / m;
    return (u * std::fabs(n)) * sign(n);
}

double Rng::rng_random_range(double x1, double x2) {
    step();
    x1 = std::fabs(x1) * sign(x1);
    x2 = std::fabs(x2) * sign(x2);
    const double d = std::fabs(x1 - x2);
    return std::min(x1, x2) + (seed / m) * d;
}

double Rng::rng_irandom(double n) {
    step();
    const double s = sign(n);
    const double k = std::floor(std::fabs(n));
    return std::floor((seed / m) * (k + 1)) * s;
}

double Rng::rng_irandom_range(double x1, double x2) {
    step();
    const double t1 = truncated(x1);
    const double t2 = truncated(x2);
    const double d = std::fabs(t1 - t2);
    return std::floor(std::min(t1, t2) + (seed / m) * (d + 1));
}

std::size_t Rng::index_in(double drawn, std::size_t first, std::size_t size) {
    if (!std::isfinite(drawn)) throw std::domain_error("Rng: the generator's state is not a finite number");
    const double offset = drawn - static_cast<double>(first);
    const double n = static_cast<double>(size);
    double wrapped = std::fmod(offset, n);
    if (wrapped < 0) wrapped += n;
    return first + static_cast<std::size_t>(wrapped);
}

}  // namespace qm
