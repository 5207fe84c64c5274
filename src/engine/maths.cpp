/*
 * Deterministic number, angle, geometry and colour helpers. Degree sine and cosine reduce the
 * angle in degrees to a quadrant and a remainder of at most 45 degrees, then evaluate fixed Taylor
 * polynomials; the arctangent halves its argument twice before summing a series. The public angle
 * and geometry functions go through these detail routines, and the single-precision ones round
 * their inputs to float, compute in float and widen the result. Colours are packed as blue << 16 |
 * green << 8 | red, and the HSV getters unpack them through the channel getters. No state is kept
 * between calls.
 */
#include "engine/maths.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace detail {

namespace {

constexpr double kDegToRad = 0.017453292519943295;  // pi / 180
constexpr double kRadToDeg = 57.29577951308232;     // 180 / pi

// Taylor polynomials on |r| <= pi/4 (a little beyond is fine): the first omitted terms are below 1e-19.
double sin_poly(double r) {
    // Horner's rule in r squared, from 1/17! down with alternating signs, so sin r = r + r * r2 *
    // s; the small tail is summed before r is added.
    const double r2 = r * r;
    double s = 1.0 / 355687428096000.0;  // 1/17!
    s = s * r2 - 1.0 / 1307674368000.0;  // 1/15!
    s = s * r2 + 1.0 / 6227020800.0;     // 1/13!
    s = s * r2 - 1.0 / 39916800.0;       // 1/11!
    s = s * r2 + 1.0 / 362880.0;         // 1/9!
    s = s * r2 - 1.0 / 5040.0;
    s = s * r2 + 1.0 / 120.0;
    s = s * r2 - 1.0 / 6.0;
    return r + r * (r2 * s);
}

double cos_poly(double r) {
    const double r2 = r * r;
    double c = 1.0 / 6402373705728000.0;  // 1/18!
    c = c * r2 - 1.0 / 20922789888000.0;  // 1/16!
    c = c * r2 + 1.0 / 87178291200.0;     // 1/14!
    c = c * r2 - 1.0 / 479001600.0;       // 1/12!
    c = c * r2 + 1.0 / 3628800.0;         // 1/10!
    c = c * r2 - 1.0 / 40320.0;
    c = c * r2 + 1.0 / 720.0;
    c = c * r2 - 1.0 / 24.0;
    c = c * r2 + 0.5;
    // c holds 1/2! - r2/4! + ..., so cos r = 1 - r2 * c, and r = 0 gives exactly 1.
    return 1.0 - r2 * c;
}

// Arctangent of z in [0, 1], in radians: two halvings atan(z) = 2 atan(z / (1 + sqrt(1 + z^2))) bring z below
// tan(pi/16) < 0.2, where the series converges fast.
double atan_unit(double z) {
    // Each pass is the half-angle identity: z = 1 becomes about 0.414, then about 0.199, so the
    // angle is a quarter of the original and the result is scaled by 4.
    for (int i = 0; i < 2; ++i) z = z / (1.0 + std::sqrt(1.0 + z * z));
    const double z2 = z * z;
    double s = 0.0;
    // Coefficients (-1)^n / (2n + 1) for n = 13 down to 1, so odd n are negative and z + z * z2 *
    // s is z - z^3/3 + z^5/5 - ...
    for (int n = 13; n >= 1; --n) s = (n % 2 == 1 ? -1.0 : 1.0) / (2.0 * n + 1.0) + z2 * s;
    return 4.0 * (z + z * (z2 * s));
}

// Splits degrees into a quadrant (0..3) and a remainder in [-45, 45] radians-to-be, exactly in degrees.
void reduce(double degrees, int& quadrant, double& radians) {
    // A negative remainder is moved into [0, 360): -30 becomes 330.
    double t = std::fmod(degrees, 360.0);
    if (t < 0.0) t += 360.0;
    // k is the nearest multiple of 90. For t = 330, k = floor(375 / 90) = 4, so the remainder is
    // -30 degrees and the quadrant is 4 & 3 = 0. For t = 135, k = 2 and the remainder is -45.
    // Multiples of 90 reduce to a remainder of exactly 0.
    const double k = std::floor((t + 45.0) / 90.0);
    radians = (t - 90.0 * k) * kDegToRad;
    quadrant = static_cast<int>(k) & 3;
}

}  // namespace

double sin_deg(double degrees) {
    // Non-finite input is rejected here, because fmod would yield NaN and reduce would then
    // convert a NaN k to int.
    if (!std::isfinite(degrees)) return std::nan("");
    int q = 0;
    double r = 0.0;
    reduce(degrees, q, r);
    // sin(90q + r) is sin r, cos r, -sin r or -cos r for q = 0..3, so dsin(180) comes from
    // sin_poly(0) and is zero.
    switch (q) {
    case 0: return sin_poly(r);
    case 1: return cos_poly(r);
    case 2: return -sin_poly(r);
    default: return -cos_poly(r);
    }
}

double cos_deg(double degrees) {
    if (!std::isfinite(degrees)) return std::nan("");
    int q = 0;
    double r = 0.0;
    reduce(degrees, q, r);
    // cos(90q + r) is cos r, -sin r, -cos r or sin r for q = 0..3.
    switch (q) {
    case 0: return cos_poly(r);
    case 1: return -sin_poly(r);
    case 2: return -cos_poly(r);
    default: return sin_poly(r);
    }
}

double atan2_deg(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::nan("");
    if (x == 0.0 && y == 0.0) return 0.0;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double a = 0.0;
    // Two infinities would divide to NaN, so the diagonal is fixed at 45 degrees before the sign
    // fix-up below.
    if (std::isinf(ax) && std::isinf(ay)) {
        a = 45.0;
    } else if (ay <= ax) {
        a = atan_unit(ay / ax) * kRadToDeg;
    } else {
        a = 90.0 - atan_unit(ax / ay) * kRadToDeg;
    }
    // For negative x the first-quadrant angle is mirrored, then negated for negative y. (1, -1)
    // gives 135 and (-1, -1) gives -135. (0, -1) gives 180, because y is not below 0.
    if (x < 0.0) a = 180.0 - a;
    return y < 0.0 ? -a : a;
}

}  // namespace detail

namespace {

// Each single-precision function rounds its arguments through this before any arithmetic.
float to_float(double x) { return static_cast<float>(x); }

// A float whose fractional part is below 0.0001 in magnitude becomes its whole-number part.
float snap(float value) {
    // Only the distance to the truncated value is tested, so 2.00005 becomes 2 while 2.99995
    // stays.
    const float whole = std::trunc(value);
    return std::fabs(value - whole) < 0.0001f ? whole : value;
}

int64_t channel(double value) {
    // NaN is mapped first, since std::clamp passes NaN through and its integer conversion is
    // undefined. Other values are clamped and truncated: 255.9 gives 255.
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, 0.0, 255.0));
}

int64_t rounded_channel(double value) {
    if (std::isnan(value)) return 0;
    // Rounds halves up after clamping: 127.5 gives 128 and 127.49 gives 127.
    return static_cast<int64_t>(std::floor(std::clamp(value, 0.0, 255.0) + 0.5));
}

int64_t colour_bits(double colour) {
    // Finite values are clamped inside the int64 range so the conversion is defined, then
    // truncated toward zero.
    if (!std::isfinite(colour)) return 0;
    return static_cast<int64_t>(std::clamp(colour, -9.2e18, 9.2e18));
}

struct Hsv {
    double h, s, v;
};

Hsv to_hsv(double colour) {
    const double r = static_cast<double>(colour_get_red(colour)) / 255.0;
    const double g = static_cast<double>(colour_get_green(colour)) / 255.0;
    const double b = static_cast<double>(colour_get_blue(colour)) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double d = hi - lo;
    double h = 0.0;
    if (d > 0.0) {
        // The largest channel picks the sector centre (red 0, green 2, blue 4), and the difference
        // of the other two over d offsets it by up to 1. Pure blue gives 4, which becomes hue 4 /
        // 6 * 255 = 170.
        if (hi == r) h = (g - b) / d;
        else if (hi == g) h = 2.0 + (b - r) / d;
        else h = 4.0 + (r - g) / d;
        if (h < 0.0) h += 6.0;
    }
    // Grey gets hue 0 and black gets saturation 0, so nothing divides by zero. (255, 0, 0) gives
    // (0, 255, 255).
    return {h / 6.0 * 255.0, hi > 0.0 ? d / hi * 255.0 : 0.0, hi * 255.0};
}

}  // namespace

// ---- numbers ----

double sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

// Infinity gives 0 rather than inf - inf, which is NaN. A NaN x stays NaN.
double frac(double x) {
    if (std::isinf(x)) return 0.0;
    return x - std::trunc(x);
}

// floor and x - floor(x) are exact, so the halfway test is exact. At a half the even neighbour
// wins: -2.5 has down = -3 and fmod(-3, 2) = -1, so it returns -2. Non-finite values pass through.
double round(double x) {
    if (!std::isfinite(x)) return x;
    const double down = std::floor(x);
    const double rest = x - down;  // exact
    if (rest > 0.5) return down + 1.0;
    if (rest < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// NaN fails both comparisons and is returned as is. If lo > hi, the result is hi.
double clamp(double value, double lo, double hi) {
    if (value < lo) value = lo;
    if (value > hi) value = hi;
    return value;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// ---- angles ----

double degtorad(double degrees) { return degrees * pi / 180.0; }
double radtodeg(double radians) { return radians * 180.0 / pi; }
double dsin(double degrees) { return detail::sin_deg(degrees); }
double dcos(double degrees) { return detail::cos_deg(degrees); }
// At odd multiples of 90 the cosine is a zero, so the quotient is an infinity.
double dtan(double degrees) { return detail::sin_deg(degrees) / detail::cos_deg(degrees); }
double darctan2(double y, double x) { return detail::atan2_deg(y, x); }

// ---- geometry ----

double point_distance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double dz = z2 - z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double point_direction(double x1, double y1, double x2, double y2) {
    // Both coordinates are rounded to float before subtracting. dy is flipped so that up on screen
    // is a positive angle.
    const float dx = to_float(x2) - to_float(x1);
    const float dy = to_float(y1) - to_float(y2);  // y grows downward on screen
    double degrees = detail::atan2_deg(dy, dx);
    // atan2_deg's (-180, 180] moves to [0, 360). A tiny negative angle becomes a value that rounds
    // to 360.0f and is folded to 0.
    if (degrees < 0.0) degrees += 360.0;
    float result = to_float(degrees);
    if (result >= 360.0f) result = 0.0f;
    return result;
}

double lengthdir_x(double length, double direction) {
    // The direction is rounded to float, its cosine is taken in double, and the product is rounded
    // to float before snapping.
    const float c = to_float(detail::cos_deg(to_float(direction)));
    return snap(to_float(length) * c);
}

double lengthdir_y(double length, double direction) {
    const float s = to_float(detail::sin_deg(to_float(direction)));
    // Negated because y grows downward: length 10 at direction 90 gives -10.
    return snap(-(to_float(length) * s));
}

double angle_difference(double a, double b) {
    // std::fmod keeps the dividend's sign, so d lies in (-360, 360), and adding 540 makes it
    // positive before the second fmod. For a = 10 and b = 350, d = -340 and (200 mod 360) - 180 =
    // 20.
    const float d = std::fmod(to_float(a) - to_float(b), 360.0f);
    return std::fmod(d + 540.0f, 360.0f) - 180.0f;
}

bool point_in_rectangle(double px, double py, double x1, double y1, double x2, double y2) {
    // min and max let the corners come in any order. A NaN makes every comparison false.
    return px >= std::min(x1, x2) && px <= std::max(x1, x2) && py >= std::min(y1, y2) && py <= std::max(y1, y2);
}

bool point_in_circle(double px, double py, double cx, double cy, double radius) {
    return point_distance(px, py, cx, cy) <= radius;
}

bool point_in_triangle(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3) {
    // Same side of all three edges (or on one).
    const double d1 = (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2);
    const double d2 = (px - x3) * (y2 - y3) - (x2 - x3) * (py - y3);
    const double d3 = (px - x1) * (y3 - y1) - (x3 - x1) * (py - y1);
    const bool negative = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
    const bool positive = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
    return !(negative && positive);
}

int rectangle_in_triangle(double rx1, double ry1, double rx2, double ry2, double x1, double y1, double x2,
                          double y2, double x3, double y3) {
    const float ax = to_float(x1), ay = to_float(y1);
    const float bx = to_float(x2), by = to_float(y2);
    const float cx = to_float(x3), cy = to_float(y3);
    const float rxs[4] = {to_float(rx1), to_float(rx2), to_float(rx1), to_float(rx2)};
    const float rys[4] = {to_float(ry1), to_float(ry1), to_float(ry2), to_float(ry2)};

    // Barycentric coordinates of each corner from the first point: u along (c - a), v along (b - a).
    const float v0x = cx - ax, v0y = cy - ay;
    const float v1x = bx - ax, v1y = by - ay;
    const float dot00 = v0x * v0x + v0y * v0y;
    const float dot01 = v0x * v1x + v0y * v1y;
    const float dot11 = v1x * v1x + v1y * v1y;
    const float inverse = 1.0f / (dot00 * dot11 - dot01 * dot01);  // infinite for a degenerate triangle
    int inside = 0;
    for (int i = 0; i < 4; ++i) {
        const float v2x = rxs[i] - ax, v2y = rys[i] - ay;
        const float dot02 = v0x * v2x + v0y * v2y;
        const float dot12 = v1x * v2x + v1y * v2y;
        // Cramer's rule. For a = (0, 0), b = (0, 10), c = (10, 0), the corner (2, 3) gives dot00 =
        // dot11 = 100, dot01 = 0, u = 0.2 and v = 0.3, so it is inside.
        const float u = (dot11 * dot02 - dot01 * dot12) * inverse;
        const float v = (dot00 * dot12 - dot01 * dot02) * inverse;
        // Because u + v < 1 is strict, a corner on the edge from b to c counts as outside, while
        // one on the other two edges counts as inside.
        if (u >= 0.0f && v >= 0.0f && u + v < 1.0f) ++inside;
    }
    if (inside == 4) return 1;
    if (inside > 0) return 2;

    // Separating axes: the two rectangle axes and the triangle's three edge normals. Touching is apart.
    const float axes[5][2] = {
        {0.0f, 1.0f}, {1.0f, 0.0f}, {ay - by, bx - ax}, {by - cy, cx - bx}, {cy - ay, ax - cx},
    };
    for (const auto& axis : axes) {
        // The triangle's and rectangle's projections on this axis are compared as intervals. For
        // rectangle (0, 0)-(1, 1) and a triangle with every x >= 1, axis (1, 0) gives t_min = 1 >=
        // r_max = 1, so the result is 0.
        const float pa = axis[0] * ax + axis[1] * ay;
        const float pb = axis[0] * bx + axis[1] * by;
        const float pc = axis[0] * cx + axis[1] * cy;
        const float t_min = std::min({pa, pb, pc});
        const float t_max = std::max({pa, pb, pc});
        float r_min = axis[0] * rxs[0] + axis[1] * rys[0];
        float r_max = r_min;
        for (int i = 1; i < 4; ++i) {
            const float p = axis[0] * rxs[i] + axis[1] * rys[i];
            r_min = std::min(r_min, p);
            r_max = std::max(r_max, p);
        }
        if (t_min >= r_max || r_min >= t_max) return 0;
    }
    // No corner is inside and no axis separates, as for a triangle inside the rectangle.
    return 2;
}

int line_on_rectangle(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2, double ry2) {
    // The segment becomes a thin triangle whose third point is the end offset by (1, 1).
    return rectangle_in_triangle(rx1, ry1, rx2, ry2, x1, y1, x2, y2, x2 + 1.0, y2 + 1.0);
}

// ---- colours ----

int64_t make_colour_rgb(double red, double green, double blue) {
    // (255, 128, 0) packs to 0x0080FF.
    return channel(std::trunc(blue)) << 16 | channel(std::trunc(green)) << 8 | channel(std::trunc(red));
}

int64_t make_colour_hsv(double hue, double saturation, double value) {
    // Hue wraps on 255: 300 becomes 45 and -10 becomes 245. A non-finite hue becomes 0.
    double h = std::isfinite(hue) ? std::fmod(hue, 255.0) : 0.0;
    if (h < 0.0) h += 255.0;
    const double s = std::isnan(saturation) ? 0.0 : std::clamp(saturation, 0.0, 255.0) / 255.0;
    const double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 255.0) / 255.0;
    // i picks one of six sectors and f the position within it. Hue 127.5 gives sector 3.0, and at
    // full saturation and value that is (0, 255, 255).
    const double sector = h / 255.0 * 6.0;
    const double i = std::floor(sector);
    const double f = sector - i;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    double r = v, g = v, b = v;
    switch (static_cast<int>(i) % 6) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
    return rounded_channel(b * 255.0) << 16 | rounded_channel(g * 255.0) << 8 | rounded_channel(r * 255.0);
}

// colour_bits clamps and truncates, and the masks pick bytes: 0x0080FF gives red 255, green 128,
// blue 0.
int64_t colour_get_red(double colour) { return colour_bits(colour) & 0xFF; }
int64_t colour_get_green(double colour) { return (colour_bits(colour) >> 8) & 0xFF; }
int64_t colour_get_blue(double colour) { return (colour_bits(colour) >> 16) & 0xFF; }

double colour_get_hue(double colour) { return to_hsv(colour).h; }
double colour_get_saturation(double colour) { return to_hsv(colour).s; }
double colour_get_value(double colour) { return to_hsv(colour).v; }

int64_t merge_colour(double colour1, double colour2, double amount) {
    // Interpolation runs in double, then rounded_channel rounds halves up and clamps. An amount
    // outside 0..1 extrapolates but stays within 0..255: 0 and 255 at 0.5 give 128.
    auto mix = [amount](int64_t a, int64_t b) {
        const double da = static_cast<double>(a);
        return rounded_channel(da + (static_cast<double>(b) - da) * amount);
    };
    return mix(colour_get_blue(colour1), colour_get_blue(colour2)) << 16 |
           mix(colour_get_green(colour1), colour_get_green(colour2)) << 8 |
           mix(colour_get_red(colour1), colour_get_red(colour2));
}

}  // namespace engine
