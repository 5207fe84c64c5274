#include "engine/compare.h"

#include <cmath>

namespace engine {

namespace {
double g_epsilon = 0.00001;
}

double math_get_epsilon() { return g_epsilon; }

void math_set_epsilon(double epsilon) {
    // A negative or NaN epsilon would make equality meaningless; the platform clamps it at zero.
    g_epsilon = (std::isnan(epsilon) || epsilon < 0.0) ? 0.0 : epsilon;
}

bool eq(double a, double b) { return std::fabs(a - b) <= g_epsilon; }
bool ne(double a, double b) { return !eq(a, b); }
bool lt(double a, double b) { return b - a > g_epsilon; }
bool le(double a, double b) { return a - b <= g_epsilon; }
bool gt(double a, double b) { return a - b > g_epsilon; }
bool ge(double a, double b) { return b - a <= g_epsilon; }

}  // namespace engine
