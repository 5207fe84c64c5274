// The platform's number, angle, geometry and colour functions.
//
// Reproducibility: every function here gives the same bits on every machine. They use only IEEE basic
// operations (+ - * /, sqrt, floor, trunc, fmod, which are exact or correctly rounded everywhere, with no FMA
// contraction) and our own polynomial sine, cosine and arctangent (engine::detail below); never the host's
// libm trigonometry.
//
// Single precision: point_direction, lengthdir_x/_y, angle_difference, rectangle_in_rectangle and
// rectangle_in_triangle take their arguments as 32-bit floats and compute in floats. Their trigonometry is
// evaluated in double by our routines (accurate to a few units in the last place of a double) and rounded once
// to float, which is the correctly rounded float result except in astronomically rare ties. Results widen back
// to double. Angles are degrees, counter-clockwise from +x, with y pointing down on screen.
//
// Colours are integers 0xBBGGRR: red in the low byte.
#pragma once

#include <cstdint>

#include "engine/rectangle_in_rectangle.h"

namespace engine {

inline constexpr double pi = 3.141592653589793;

// ---- numbers ----

// -1, 0 or 1 (0 for NaN).
double sign(double x);
// The fractional part, with the sign of x: frac(-1.25) is -0.25.
double frac(double x);
// Rounds to the nearest whole number, halves to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
double round(double x);
// The lower bound first, then the upper: clamp(v, lo, hi) = min(max(v, lo), hi), compared exactly.
double clamp(double value, double lo, double hi);
// a + (b - a) * t, in that order.
double lerp(double a, double b, double t);

// ---- angles ----

// x * pi / 180 and x * 180 / pi, left to right.
double degtorad(double degrees);
double radtodeg(double radians);
// Sine, cosine and tangent of degrees, in double: exact at multiples of 90 (dsin(180) is 0, dcos(90) is 0).
double dsin(double degrees);
double dcos(double degrees);
double dtan(double degrees);
// Arctangent of y / x in degrees, (-180, 180], in double.
double darctan2(double y, double x);

// ---- geometry ----

// sqrt(dx * dx + dy * dy) in double.
double point_distance(double x1, double y1, double x2, double y2);
double point_distance_3d(double x1, double y1, double z1, double x2, double y2, double z2);
// Direction from the first point to the second in degrees, [0, 360), y down: (0,0)->(0,-1) is 90. Single
// precision. Equal points give 0.
double point_direction(double x1, double y1, double x2, double y2);
// len * cos(dir) and -len * sin(dir) in single precision; a result whose fractional part is below 0.0001 in
// magnitude is returned as its whole-number part (lengthdir_x(10, 90) is exactly 0).
double lengthdir_x(double length, double direction);
double lengthdir_y(double length, double direction);
// The signed difference a - b brought into [-180, 180): ((a - b) mod 360 + 540) mod 360 - 180, with a remainder
// that keeps the dividend's sign, in single precision.
double angle_difference(double a, double b);

// Whether the point lies in the rectangle (corners in any order; edges included) / within the circle
// (distance <= radius) / in the triangle (edges included).
bool point_in_rectangle(double px, double py, double x1, double y1, double x2, double y2);
bool point_in_circle(double px, double py, double cx, double cy, double radius);
bool point_in_triangle(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3);

// rectangle_in_rectangle (0 apart, 1 within, 2 overlapping; single precision) lives in
// engine/rectangle_in_rectangle.h, included above.
// 0, 1 (the rectangle wholly inside) or 2 (overlap) for a rectangle and a triangle, single precision: the
// rectangle's corners are tested by barycentric coordinates from the triangle's first point (inside when
// u >= 0, v >= 0 and u + v < 1): all four inside gives 1, some gives 2; with none inside, the shapes are
// projected on the axes (0, 1), (1, 0) and the triangle's three edge normals, and any axis on which the
// intervals do not overlap (touching counts as apart) gives 0, else 2. A triangle with a zero-length edge has a
// zero axis and so overlaps nothing.
int rectangle_in_triangle(double rx1, double ry1, double rx2, double ry2, double x1, double y1, double x2,
                          double y2, double x3, double y3);
// Whether the segment (x1, y1)-(x2, y2) overlaps the rectangle: rectangle_in_triangle of the rectangle and the
// triangle (x1, y1), (x2, y2), (x2 + 1, y2 + 1). Any result but 0 means yes; a zero-length segment gives 0.
int line_on_rectangle(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2, double ry2);

// ---- colours ----

// Each channel truncated toward zero and clamped to 0..255 (NaN counts as 0).
int64_t make_colour_rgb(double red, double green, double blue);
// Hue, saturation and value each on 0..255 (hue 255 stands for 360 degrees and wraps; saturation and value
// are clamped), converted by the standard six-sector formula in double; each channel rounded to the nearest
// whole number (halves up).
int64_t make_colour_hsv(double hue, double saturation, double value);
int64_t colour_get_red(double colour);
int64_t colour_get_green(double colour);
int64_t colour_get_blue(double colour);
// Hue, saturation and value of a colour on 0..255, as make_colour_hsv takes them (not rounded).
double colour_get_hue(double colour);
double colour_get_saturation(double colour);
double colour_get_value(double colour);
// Each channel c1 + (c2 - c1) * amount, rounded to nearest (halves up) and clamped to 0..255.
int64_t merge_colour(double colour1, double colour2, double amount);

namespace detail {
// Our reproducible trigonometry in double. sin_deg/cos_deg reduce the angle exactly in degrees first.
double sin_deg(double degrees);
double cos_deg(double degrees);
// atan2 in degrees, (-180, 180]; 0 when both are 0.
double atan2_deg(double y, double x);
}  // namespace detail

}  // namespace engine
