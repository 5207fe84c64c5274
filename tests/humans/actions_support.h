// Shared set-up of the running-action tests: generators whose next draws are chosen by the test.
#pragma once

#include <cmath>

#include "random/rng.h"

namespace qm::test {

// A generator whose next step lands on the state nearest to fraction × 2^32, so that its next draw is
// rng_random(n) = fraction × n (and an index draw over k values picks floor(fraction × k)).
inline Rng rng_next_fraction(double fraction) {
    const unsigned long long inverse = 4276115653ULL;  // of the multiplier, modulo 2^32
    const auto state = static_cast<unsigned long long>(std::llround(fraction * 4294967296.0)) & 0xffffffffULL;
    return Rng(static_cast<double>(((state - 1013904223ULL) * inverse) & 0xffffffffULL));
}

}  // namespace qm::test
