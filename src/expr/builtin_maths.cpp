// Numbers, rounding, angles, trigonometry and plane geometry, on the engine's maths where it has them (the
// radian trigonometry and the logarithms have no engine form and take the C library's). Every argument of
// these is a number, so each is written over plain doubles: the index converts the arguments, and the
// compiled expression can call them without boxing when its arguments are already reals.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/compare.h"
#include "engine/maths.h"
#include "expr/builtin_functions.h"

namespace qm {

namespace {

using X = const double*;
using N = std::size_t;

// These functions ignore the count and read only x[0] up to arity-1. The arity comes from each
// one's entry in add_maths_builtins, and the index supplies that many converted arguments.
double f_abs(X x, N) { return std::fabs(x[0]); }
double f_sign(X x, N) { return engine::sign(x[0]); }
double f_ceil(X x, N) { return std::ceil(x[0]); }
double f_floor(X x, N) { return std::floor(x[0]); }
double f_round(X x, N) { return engine::round(x[0]); }
double f_frac(X x, N) { return engine::frac(x[0]); }
double f_sqr(X x, N) { return x[0] * x[0]; }
double f_sqrt(X x, N) { return std::sqrt(x[0]); }
// Raises x[0] to the power x[1].
double f_power(X x, N) { return std::pow(x[0], x[1]); }
double f_exp(X x, N) { return std::exp(x[0]); }
double f_ln(X x, N) { return std::log(x[0]); }
double f_log2(X x, N) { return std::log2(x[0]); }
double f_log10(X x, N) { return std::log10(x[0]); }
// This is the change of base, with the base first and the value second: logn(2, 8) = ln 8 / ln 2 =
// 3.
double f_logn(X x, N) { return std::log(x[1]) / std::log(x[0]); }

double f_sin(X x, N) { return std::sin(x[0]); }
double f_cos(X x, N) { return std::cos(x[0]); }
double f_tan(X x, N) { return std::tan(x[0]); }
double f_arcsin(X x, N) { return std::asin(x[0]); }
double f_arccos(X x, N) { return std::acos(x[0]); }
double f_arctan(X x, N) { return std::atan(x[0]); }
// Arguments are in std::atan2 order, y then x.
double f_arctan2(X x, N) { return std::atan2(x[0], x[1]); }
double f_dsin(X x, N) { return engine::dsin(x[0]); }
double f_dcos(X x, N) { return engine::dcos(x[0]); }
double f_dtan(X x, N) { return engine::dtan(x[0]); }
// The angle is computed in radians by the C library and then converted to degrees, so darcsin(1)
// gives 90.
double f_darcsin(X x, N) { return engine::radtodeg(std::asin(x[0])); }
double f_darccos(X x, N) { return engine::radtodeg(std::acos(x[0])); }
double f_darctan(X x, N) { return engine::radtodeg(std::atan(x[0])); }
double f_darctan2(X x, N) { return engine::darctan2(x[0], x[1]); }
double f_degtorad(X x, N) { return engine::degtorad(x[0]); }
double f_radtodeg(X x, N) { return engine::radtodeg(x[0]); }

// min and max compare exactly; the first of equal values wins.
double f_min(X x, N n) {
    // A NaN compares false, so a NaN after the first element is never chosen, while a NaN in first
    // place is kept.
    double best = x[0];
    for (N i = 1; i < n; ++i)
        if (x[i] < best) best = x[i];
    return best;
}
double f_max(X x, N n) {
    // Uses the same strict comparison as f_min, so equal values and NaN behave the same way.
    double best = x[0];
    for (N i = 1; i < n; ++i)
        if (x[i] > best) best = x[i];
    return best;
}
double f_mean(X x, N n) {
    double sum = 0;
    for (N i = 0; i < n; ++i) sum += x[i];
    // The sum is divided by the count, so mean(1, 2, 6) = 9 / 3 = 3.
    return sum / static_cast<double>(n);
}
// With an even count, the smaller of the two middle values.
double f_median(X x, N n) {
    // The input is const, so the values are copied before sorting. For (4, 1, 3, 2) the sorted
    // copy is 1, 2, 3, 4 and (4-1)/2 = 1 picks 2.
    std::vector<double> v(x, x + n);
    std::sort(v.begin(), v.end());
    return v[(n - 1) / 2];
}
double f_clamp(X x, N) { return engine::clamp(x[0], x[1], x[2]); }
double f_lerp(X x, N) { return engine::lerp(x[0], x[1], x[2]); }
double f_math_get_epsilon(X, N) { return engine::math_get_epsilon(); }

double f_point_distance(X x, N) { return engine::point_distance(x[0], x[1], x[2], x[3]); }
double f_point_distance_3d(X x, N) { return engine::point_distance_3d(x[0], x[1], x[2], x[3], x[4], x[5]); }
double f_point_direction(X x, N) { return engine::point_direction(x[0], x[1], x[2], x[3]); }
double f_lengthdir_x(X x, N) { return engine::lengthdir_x(x[0], x[1]); }
double f_lengthdir_y(X x, N) { return engine::lengthdir_y(x[0], x[1]); }
double f_angle_difference(X x, N) { return engine::angle_difference(x[0], x[1]); }
double f_dot_product(X x, N) { return x[0] * x[2] + x[1] * x[3]; }
double f_dot_product_3d(X x, N) { return x[0] * x[3] + x[1] * x[4] + x[2] * x[5]; }
// Of the two vectors scaled to length 1; 0 when either has no length.
double f_dot_product_normalised(X x, N) {
    // These are the Euclidean lengths of the two vectors (x[0], x[1]) and (x[2], x[3]).
    const double l1 = std::sqrt(x[0] * x[0] + x[1] * x[1]), l2 = std::sqrt(x[2] * x[2] + x[3] * x[3]);
    if (l1 == 0 || l2 == 0) return 0.0;
    // For (3, 4) with (3, 4) the result is 25 / (5 * 5) = 1. For (1, 0) with (0, 2) it is 0 / 2 =
    // 0.
    return (x[0] * x[2] + x[1] * x[3]) / (l1 * l2);
}
double f_dot_product_3d_normalised(X x, N) {
    const double l1 = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    const double l2 = std::sqrt(x[3] * x[3] + x[4] * x[4] + x[5] * x[5]);
    // The check avoids dividing by zero; the result is 0 instead of NaN.
    if (l1 == 0 || l2 == 0) return 0.0;
    return (x[0] * x[3] + x[1] * x[4] + x[2] * x[5]) / (l1 * l2);
}
double f_rectangle_in_rectangle(X x, N) {
    return engine::rectangle_in_rectangle(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
}
// 1 when the rectangle lies wholly in the circle, 2 when they overlap otherwise, 0 when apart.
double f_rectangle_in_circle(X x, N) {
    // Orders the corners so that x1 <= x2 and y1 <= y2, whichever corner was given first.
    const double x1 = std::min(x[0], x[2]), x2 = std::max(x[0], x[2]);
    const double y1 = std::min(x[1], x[3]), y2 = std::max(x[1], x[3]);
    const double cx = x[4], cy = x[5], r = x[6];
    // Compares squared distances with r², so no square root is needed. A point exactly on the
    // circle counts as inside.
    auto inside = [&](double px, double py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
    // A disc is convex, so when all four corners are inside, the whole rectangle is inside.
    if (inside(x1, y1) && inside(x2, y1) && inside(x1, y2) && inside(x2, y2)) return 1.0;
    // Clamping the centre to the rectangle gives the rectangle's point nearest the centre. For the
    // rectangle (0,0)-(2,2) and the circle at (5,1) with r 3, that point is (2,1) at distance 3,
    // so the result is 2.
    return inside(std::clamp(cx, x1, x2), std::clamp(cy, y1, y2)) ? 2.0 : 0.0;
}
double f_rectangle_in_triangle(X x, N) {
    return engine::rectangle_in_triangle(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9]);
}

// The three point tests go to the boxed table, not the numeric one. They read their own arguments
// with number_arg and return the engine's result wrapped in an RValue.
engine::RValue f_point_in_rectangle(std::span<const engine::RValue> a) {
    return engine::point_in_rectangle(number_arg(a, 0), number_arg(a, 1), number_arg(a, 2), number_arg(a, 3),
                                      number_arg(a, 4), number_arg(a, 5));
}
engine::RValue f_point_in_circle(std::span<const engine::RValue> a) {
    return engine::point_in_circle(number_arg(a, 0), number_arg(a, 1), number_arg(a, 2), number_arg(a, 3),
                                   number_arg(a, 4));
}
engine::RValue f_point_in_triangle(std::span<const engine::RValue> a) {
    return engine::point_in_triangle(number_arg(a, 0), number_arg(a, 1), number_arg(a, 2), number_arg(a, 3),
                                     number_arg(a, 4), number_arg(a, 5), number_arg(a, 6), number_arg(a, 7));
}

}  // namespace

void add_maths_builtins(BuiltinTable& table, NumericTable& numeric) {
    // The fixed-arity functions give the count they read. The four variadic ones take kAnyCount,
    // and math_get_epsilon takes 0. Both spellings of the normalised dot products map to the same
    // function.
    const std::pair<std::string_view, NumericBuiltin> entries[] = {
        {"abs", {f_abs, 1}}, {"sign", {f_sign, 1}}, {"ceil", {f_ceil, 1}}, {"floor", {f_floor, 1}},
        {"round", {f_round, 1}}, {"frac", {f_frac, 1}}, {"sqr", {f_sqr, 1}}, {"sqrt", {f_sqrt, 1}},
        {"power", {f_power, 2}}, {"exp", {f_exp, 1}}, {"ln", {f_ln, 1}}, {"log2", {f_log2, 1}},
        {"log10", {f_log10, 1}}, {"logn", {f_logn, 2}}, {"sin", {f_sin, 1}}, {"cos", {f_cos, 1}},
        {"tan", {f_tan, 1}}, {"arcsin", {f_arcsin, 1}}, {"arccos", {f_arccos, 1}}, {"arctan", {f_arctan, 1}},
        {"arctan2", {f_arctan2, 2}}, {"dsin", {f_dsin, 1}}, {"dcos", {f_dcos, 1}}, {"dtan", {f_dtan, 1}},
        {"darcsin", {f_darcsin, 1}}, {"darccos", {f_darccos, 1}}, {"darctan", {f_darctan, 1}},
        {"darctan2", {f_darctan2, 2}}, {"degtorad", {f_degtorad, 1}}, {"radtodeg", {f_radtodeg, 1}},
        {"min", {f_min, kAnyCount}}, {"max", {f_max, kAnyCount}}, {"mean", {f_mean, kAnyCount}},
        {"median", {f_median, kAnyCount}}, {"clamp", {f_clamp, 3}}, {"lerp", {f_lerp, 3}},
        {"math_get_epsilon", {f_math_get_epsilon, 0}}, {"point_distance", {f_point_distance, 4}},
        {"point_distance_3d", {f_point_distance_3d, 6}}, {"point_direction", {f_point_direction, 4}},
        {"lengthdir_x", {f_lengthdir_x, 2}}, {"lengthdir_y", {f_lengthdir_y, 2}},
        {"angle_difference", {f_angle_difference, 2}}, {"dot_product", {f_dot_product, 4}},
        {"dot_product_3d", {f_dot_product_3d, 6}}, {"dot_product_normalised", {f_dot_product_normalised, 4}},
        {"dot_product_normalized", {f_dot_product_normalised, 4}},
        {"dot_product_3d_normalised", {f_dot_product_3d_normalised, 6}},
        {"dot_product_3d_normalized", {f_dot_product_3d_normalised, 6}},
        {"rectangle_in_rectangle", {f_rectangle_in_rectangle, 8}},
        {"rectangle_in_circle", {f_rectangle_in_circle, 7}},
        {"rectangle_in_triangle", {f_rectangle_in_triangle, 10}},
    };
    // emplace keeps any entry already registered under the same name.
    for (const auto& [name, function] : entries) numeric.emplace(name, function);
    table.emplace("point_in_rectangle", f_point_in_rectangle);
    table.emplace("point_in_circle", f_point_in_circle);
    table.emplace("point_in_triangle", f_point_in_triangle);
}

}  // namespace qm
