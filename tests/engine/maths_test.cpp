#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/maths.h"
#include "engine/saturating_integer.h"

namespace {

using namespace engine;

// True when the double holds a value a float can hold: single-precision results widen exactly.
bool is_float_value(double x) { return static_cast<double>(static_cast<float>(x)) == x; }

TEST(Maths, RoundHalvesToEvenAndOtherNumberHelpers) {
    const double cases[][2] = {{0.5, 0.0},  {1.5, 2.0},   {2.5, 2.0}, {-0.5, 0.0},
                               {-1.5, -2.0}, {-2.5, -2.0}, {2.6, 3.0}, {0.49999999999999994, 0.0}};
    for (const auto& c : cases) EXPECT_EQ(engine::round(c[0]), c[1]) << c[0];
    EXPECT_EQ(frac(-1.25), -0.25);
    EXPECT_EQ(frac(3.75), 0.75);
    EXPECT_EQ(sign(-3.0), -1.0);
    EXPECT_EQ(sign(0.0), 0.0);
    EXPECT_EQ(sign(std::nan("")), 0.0);
    EXPECT_EQ(engine::clamp(5.0, 1.0, 3.0), 3.0);
    EXPECT_EQ(engine::clamp(0.0, 1.0, 3.0), 1.0);
    EXPECT_EQ(engine::clamp(2.0, 3.0, 1.0), 1.0);  // lower bound first, then the upper one
    EXPECT_EQ(engine::lerp(0.0, 10.0, 0.25), 2.5);
    // a + (b - a) * t exactly: at t = 1 this loses b where a formula that returns b at t = 1 would not.
    EXPECT_EQ(engine::lerp(1e16, 1.0, 1.0), 0.0);
}

// Any double becomes an integer in range: truncated toward zero inside, held at the bound beyond it.
TEST(Maths, SaturatingIntegerHoldsEveryDoubleWithinItsBounds) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } ints[] = {{2.9, 2},       {-2.9, -2},     {0.0, 0},         {std::nan(""), 0},     {-9.2e18, kMin},
                {9.2e18, kMax}, {inf, kMax},    {-inf, kMin},     {2147483647.5, kMax},  {-2147483648.0, kMin},
                {2147483646.9, 2147483646}};
    for (const auto& c : ints) EXPECT_EQ(saturating_integer(c.value), c.expected) << c.value;

    const struct {
        double value;
        int low, high, expected;
    } bounded[] = {{-1e300, -5, 5, -5}, {1e300, -5, 5, 5}, {3.7, -5, 5, 3}, {std::nan(""), 1, 5, 1},
                   {std::nan(""), -5, -1, -1}, {2.0, 3, 1, 1}, {9.0, 3, 1, 1}};
    for (const auto& c : bounded)
        EXPECT_EQ(saturating_integer(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;

    EXPECT_EQ(saturating_integer<int64_t>(9.2233720368547758e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(saturating_integer<int64_t>(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(saturating_integer<int64_t>(-9.2e18), int64_t{-9200000000000000000});
}

TEST(Maths, DegreeTrigonometryIsExactOnAxesAndAccurateElsewhere) {
    EXPECT_EQ(dsin(0.0), 0.0);
    EXPECT_EQ(dsin(180.0), 0.0);
    EXPECT_EQ(dsin(-90.0), -1.0);
    EXPECT_EQ(dcos(90.0), 0.0);
    EXPECT_EQ(dcos(360.0), 1.0);
    EXPECT_EQ(dcos(-180.0), -1.0);
    EXPECT_EQ(darctan2(1.0, 0.0), 90.0);
    EXPECT_EQ(darctan2(0.0, -1.0), 180.0);
    EXPECT_EQ(darctan2(-1.0, 0.0), -90.0);
    EXPECT_EQ(darctan2(0.0, 0.0), 0.0);
    EXPECT_TRUE(std::isnan(dsin(std::numeric_limits<double>::infinity())));
    for (double d = -725.0; d <= 725.0; d += 0.37) {
        const double radians = std::fmod(d, 360.0) * pi / 180.0;  // reduced first, so the reference is accurate
        EXPECT_NEAR(dsin(d), std::sin(radians), 2e-15) << d;
        EXPECT_NEAR(dcos(d), std::cos(radians), 2e-15) << d;
    }
    for (double y = -5.0; y <= 5.0; y += 0.31)
        for (double x = -5.0; x <= 5.0; x += 0.43)
            EXPECT_NEAR(darctan2(y, x), std::atan2(y, x) * 180.0 / pi, 1e-13) << y << "," << x;
    EXPECT_NEAR(degtorad(180.0), pi, 0.0);
    EXPECT_EQ(radtodeg(pi), 180.0);
}

TEST(Maths, PointDistanceAndDirection) {
    EXPECT_EQ(point_distance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(point_distance(1.5, 2.5, 1.5, 2.5), 0.0);
    EXPECT_EQ(point_distance_3d(0, 0, 0, 2, 3, 6), 7.0);
    struct Case {
        double x1, y1, x2, y2, direction;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0},   {0, 0, 0, -1, 90},   {0, 0, -1, 0, 180}, {0, 0, 0, 1, 270},
        {0, 0, 1, -1, 45}, {5, 5, 4, 6, 225},   {2, 2, 2, 2, 0},    {0, 0, 1, 1e-9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(point_direction(c.x1, c.y1, c.x2, c.y2), c.direction);
    // Single precision: the float nearest the true angle (53.130102354...).
    const double d = point_direction(0, 0, 3, -4);
    EXPECT_TRUE(is_float_value(d));
    EXPECT_EQ(d, static_cast<double>(static_cast<float>(std::atan2(4.0, 3.0) * 180.0 / pi)));
    // The arguments are read as floats: 0.1 apart at 1e8 is no difference at all.
    EXPECT_EQ(point_direction(1e8, 0, 1e8 + 0.1, -1), 90.0);
    for (double a = 0.5; a < 360.0; a += 7.3) {
        const double dir = point_direction(100, 100, 100 + 50 * dcos(a), 100 - 50 * dsin(a));
        EXPECT_TRUE(is_float_value(dir));
        EXPECT_NEAR(dir, a, 1e-4);
        EXPECT_LT(dir, 360.0);
    }
}

TEST(Maths, LengthdirIsSingleAndSnapsNearWholeResults) {
    struct Case {
        double length, direction, x, y;
    };
    const Case cases[] = {
        {10, 0, 10, 0},    {10, 90, 0, -10},   {10, 180, -10, 0}, {10, 270, 0, 10},
        {10, 60, 5, -8.660253524780273},       {7, -90, 0, 7},    {0, 33, 0, 0},
        {100.00005, 0, 100, 0},                // 100.0000458 as a float: fraction below 0.0001
        {100.00005, 180, -100, 0},
        {100.0002, 0, 100.00019836425781, 0},  // fraction above 0.0001 stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lengthdir_x(c.length, c.direction), c.x) << c.length << " " << c.direction;
        EXPECT_EQ(lengthdir_y(c.length, c.direction), c.y) << c.length << " " << c.direction;
    }
    const double x = lengthdir_x(3, 45);
    EXPECT_TRUE(is_float_value(x));
    EXPECT_EQ(x, static_cast<double>(3.0f * static_cast<float>(std::cos(pi / 4))));
}

TEST(Maths, AngleDifference) {
    const double cases[][3] = {{90, 0, 90},   {0, 90, -90},   {350, 10, -20}, {10, 350, 20},
                               {180, 0, -180}, {0, 180, -180}, {-720.5, 0, -0.5}, {725, 0, 5}};
    for (const auto& c : cases) EXPECT_EQ(angle_difference(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    EXPECT_TRUE(is_float_value(angle_difference(0.1, 0.0)));
}

TEST(Maths, PointTests) {
    EXPECT_TRUE(point_in_rectangle(2, 2, 2, 0, 0, 2));  // corners in any order, edges included
    EXPECT_FALSE(point_in_rectangle(2.001, 1, 0, 0, 2, 2));
    EXPECT_TRUE(point_in_circle(3, 4, 0, 0, 5));
    EXPECT_FALSE(point_in_circle(3, 4.001, 0, 0, 5));
    EXPECT_TRUE(point_in_triangle(1, 1, 0, 0, 10, 0, 0, 10));
    EXPECT_TRUE(point_in_triangle(5, 5, 0, 0, 10, 0, 0, 10));  // on an edge
    EXPECT_FALSE(point_in_triangle(6, 6, 0, 0, 10, 0, 0, 10));
}

TEST(Maths, RectangleInRectangle) {
    struct Case {
        double s[4], d[4];
        int result;
    };
    const Case cases[] = {
        {{1, 1, 2, 2}, {0, 0, 10, 10}, 1},     {{0, 0, 10, 10}, {0, 0, 10, 10}, 1},
        {{2, 2, 1, 1}, {10, 10, 0, 0}, 1},     // inverted corners
        {{5, 5, 15, 15}, {0, 0, 10, 10}, 2},   {{-5, -5, 15, 15}, {0, 0, 10, 10}, 2},
        {{10, 0, 20, 10}, {0, 0, 10, 10}, 2},  // a shared edge counts
        {{10, 10, 20, 20}, {0, 0, 10, 10}, 2}, // a shared corner counts
        {{11, 0, 20, 10}, {0, 0, 10, 10}, 0},
        // In single precision these corners coincide, so the source lies within.
        {{0, 0, 10.0000001, 10}, {0, 0, 10, 10}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rectangle_in_rectangle(c.s[0], c.s[1], c.s[2], c.s[3], c.d[0], c.d[1], c.d[2], c.d[3]), c.result)
            << c.s[0] << "," << c.s[1] << "," << c.s[2] << "," << c.s[3];
}

TEST(Maths, RectangleInTriangleAndLineOnRectangle) {
    // Triangle (0,0), (10,0), (0,10).
    auto in_tri = [](double x1, double y1, double x2, double y2) {
        return rectangle_in_triangle(x1, y1, x2, y2, 0, 0, 10, 0, 0, 10);
    };
    EXPECT_EQ(in_tri(1, 1, 2, 2), 1);
    EXPECT_EQ(in_tri(4, 4, 6, 6), 2);      // one corner inside
    EXPECT_EQ(in_tri(-5, -5, 15, 15), 2);  // the rectangle holds the triangle: no corner inside, no axis apart
    EXPECT_EQ(in_tri(8, 8, 12, 12), 0);    // apart along the hypotenuse's normal
    EXPECT_EQ(in_tri(-3, 2, -1, 4), 0);
    EXPECT_EQ(in_tri(-2, 2, 0, 4), 2);     // corners on the edge x = 0 count as inside
    EXPECT_EQ(in_tri(10, -1, 12, 1), 0);   // touching the vertex (10,0) only: the intervals touch, apart
    EXPECT_EQ(in_tri(5, 5, 6, 6), 0);      // corner (5,5) on the hypotenuse: u + v = 1 is not inside

    EXPECT_NE(line_on_rectangle(-10, 5, 10, 5, 0, 0, 2, 10), 0);  // crosses
    EXPECT_EQ(line_on_rectangle(-10, 20, 10, 20, 0, 0, 2, 10), 0);
    EXPECT_NE(line_on_rectangle(-10, -10, 1, 1, 0, 0, 2, 2), 0);  // ends inside
    EXPECT_EQ(line_on_rectangle(-10, 30, 30, -10, 0, 0, 2, 2), 0);  // passes by the corner
    EXPECT_NE(line_on_rectangle(-10, 12, 12, -10, 0, 0, 2, 2), 0);  // clips the corner
    EXPECT_EQ(line_on_rectangle(1, 1, 1, 1, 0, 0, 2, 2), 0);  // a zero-length segment meets nothing
}

TEST(Maths, Colours) {
    EXPECT_EQ(make_colour_rgb(255, 0, 0), 0x0000FF);
    EXPECT_EQ(make_colour_rgb(0, 0, 255), 0xFF0000);
    EXPECT_EQ(make_colour_rgb(12.9, 300, -5), 0x00FF0C);
    EXPECT_EQ(colour_get_red(0x123456), 0x56);
    EXPECT_EQ(colour_get_green(0x123456), 0x34);
    EXPECT_EQ(colour_get_blue(0x123456), 0x12);
    struct Case {
        double h, s, v;
        int64_t colour;
    };
    const Case cases[] = {
        {0, 255, 255, 0x0000FF},   {255, 255, 255, 0x0000FF}, {85, 255, 255, 0x00FF00},
        {170, 255, 255, 0xFF0000}, {42.5, 255, 255, 0x00FFFF}, {0, 0, 255, 0xFFFFFF},
        {0, 128, 255, 0x7F7FFF},   {0, 255, 0, 0x000000},     {127.5, 255, 255, 0xFFFF00},
        {21.25, 255, 255, 0x0080FF},  // orange: the green channel 127.5 rounds up
    };
    for (const auto& c : cases) EXPECT_EQ(make_colour_hsv(c.h, c.s, c.v), c.colour) << c.h << " " << c.s;
    // A hue computed as 0/0 (equal smallest and largest weights) gives a defined colour, not undefined
    // behaviour: NaN and infinite hues read as 0, NaN saturation and value as 0.
    EXPECT_EQ(make_colour_hsv(std::nan(""), 255, 255), 0x0000FF);
    EXPECT_EQ(make_colour_hsv(std::numeric_limits<double>::infinity(), 255, 255), 0x0000FF);
    EXPECT_EQ(make_colour_hsv(0, std::nan(""), 255), 0xFFFFFF);
    EXPECT_EQ(make_colour_rgb(std::nan(""), 1e300, -1e300), 0x00FF00);
    EXPECT_EQ(merge_colour(0x0000FF, 0xFF0000, 0.5), 0x800080);
    EXPECT_EQ(merge_colour(0x0000FF, 0xFF0000, 0.0), 0x0000FF);
    EXPECT_EQ(merge_colour(0x0000FF, 0xFF0000, 2.0), 0xFF0000);  // channels clamp
    EXPECT_NEAR(colour_get_hue(0x00FF00), 85.0, 1e-9);
    EXPECT_EQ(colour_get_saturation(0xFFFFFF), 0.0);
    EXPECT_EQ(colour_get_value(0x000080), 128.0);
}

}  // namespace
