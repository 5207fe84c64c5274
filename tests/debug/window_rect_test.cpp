/*
 * Checks window_Rect geometry. Corners are kept exactly as given, even when inverted, so widths
 * and areas can be negative. Each changing method edits the rectangle in place and returns a
 * reference to it. Point and rectangle comparisons allow a small tolerance, copies do not share
 * state, and is_in_rect reports one of three codes.
 */
#include "debug/window_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using qm::window_Rect;

// Compares all four corners, tagging any failure with the case name.
void expect_rect(const window_Rect& r, double x1, double y1, double x2, double y2, const std::string& what) {
    EXPECT_DOUBLE_EQ(r.x1, x1) << what;
    EXPECT_DOUBLE_EQ(r.y1, y1) << what;
    EXPECT_DOUBLE_EQ(r.x2, x2) << what;
    EXPECT_DOUBLE_EQ(r.y2, y2) << what;
}

TEST(WindowRect, InvertedCornersAreKept) {
    // Here x1 > x2, so the width is 0 - 10 = -10 and the area is -10 * 5 = -50. Flipping both axes
    // gives a positive 50.
    window_Rect r(10, 0, 0, 5);
    EXPECT_DOUBLE_EQ(r.get_width(), -10);
    EXPECT_DOUBLE_EQ(r.get_area(), -50);
    EXPECT_DOUBLE_EQ(window_Rect(10, 5, 0, 0).get_area(), 50);
    // An inverted rectangle contains none of these points, not even its corners.
    for (double x : {0.0, 5.0, 10.0})
        for (double y : {0.0, 2.5, 5.0}) EXPECT_FALSE(r.contains_point(x, y)) << x << "," << y;
}

// One named operation, with the corners expected afterwards.
struct ChangeCase {
    std::string name;
    window_Rect start;
    std::function<window_Rect&(window_Rect&)> op;
    double x1, y1, x2, y2;
};

TEST(WindowRect, ChangingMethods) {
    // Shrinking a 6-wide rectangle by 5 would cross the x sides, so they meet at the centre, 3,
    // while y becomes 5..15. expand(-8) on 0..10 gives 8..2 and stays inverted instead of
    // collapsing. shrink_top(25) stops at the bottom edge, 10. In resize_to_fit_into, a 40 by 40
    // rectangle fitted into 200 by 100 scales by the smaller ratio, 100 / 40 = 2.5, giving 100 by
    // 100 from (10, 10). An 80 by 20 rectangle scales by 200 / 80 = 2.5, giving 200 by 50. With
    // alignment codes, 0, 1 and 2 place the rectangle at the start, centre and end, and 3 leaves
    // it unchanged.
    const std::vector<ChangeCase> cases = {
        {"shrink crossing x collapses to centre", {0, 0, 6, 20}, [](auto& r) -> auto& { return r.shrink(5); },
         3, 5, 3, 15},
        {"shrink 0 collapses inverted axis", {0, 10, 6, 0}, [](auto& r) -> auto& { return r.shrink(0); }, 0, 5, 6,
         5},
        {"negative shrink moves outward", {0, 0, 6, 20}, [](auto& r) -> auto& { return r.shrink(-3); }, -3, -3, 9,
         23},
        {"expand by a lot stays inverted", {0, 0, 10, 10}, [](auto& r) -> auto& { return r.expand(-8); }, 8, 8, 2,
         2},
        {"shrink_top stops at bottom", {0, 0, 10, 10}, [](auto& r) -> auto& { return r.shrink_top(25); }, 0, 10,
         10, 10},
        {"shrink_top negative raises top", {0, 0, 10, 10}, [](auto& r) -> auto& { return r.shrink_top(-100); }, 0,
         -100, 10, 10},
        {"fit wider than bounds", {-20, 10, 130, 30},
         [](auto& r) -> auto& { return r.fit(0, 0, 100, 100); }, -50, 10, 100, 30},
        {"fit moves by least distance", {90, -5, 110, 15},
         [](auto& r) -> auto& { return r.fit(0, 0, 100, 100); }, 80, 0, 100, 20},
        {"resize by height", {10, 10, 50, 50}, [](auto& r) -> auto& { return r.resize_to_fit_into(200, 100); }, 10,
         10, 110, 110},
        {"resize by width", {0, 0, 80, 20}, [](auto& r) -> auto& { return r.resize_to_fit_into(200, 100); }, 0, 0,
         200, 50},
        {"resize equal ratio uses width", {0, 0, 20, 10},
         [](auto& r) -> auto& { return r.resize_to_fit_into(60, 30); }, 0, 0, 60, 30},
        {"resize into zero height collapses", {5, 5, 15, 25},
         [](auto& r) -> auto& { return r.resize_to_fit_into(100, 0); }, 5, 5, 5, 5},
        {"resize zero height takes width", {0, 0, 10, 0},
         [](auto& r) -> auto& { return r.resize_to_fit_into(100, 50); }, 0, 0, 100, 0},
        {"scale about origin", {10, 10, 20, 20}, [](auto& r) -> auto& { return r.scale(2); }, 20, 20, 40, 40},
        {"align_center", {10, 10, 30, 50}, [](auto& r) -> auto& { return r.align_center(0, 0); }, -10, -20, 10,
         20},
        {"align_top_left", {10, 10, 30, 50}, [](auto& r) -> auto& { return r.align_top_left(1, 2); }, 1, 2, 21,
         42},
        {"align right/bottom", {0, 0, 10, 10},
         [](auto& r) -> auto& { return r.align(window_Rect(0, 0, 100, 50), 2, 2); }, 90, 40, 100, 50},
        {"align centre/top", {0, 0, 10, 10},
         [](auto& r) -> auto& { return r.align(window_Rect(0, 20, 100, 50), 1, 0); }, 45, 20, 55, 30},
        {"unknown alignment code", {1, 2, 3, 4},
         [](auto& r) -> auto& { return r.align_horizontally(window_Rect(50, 50, 60, 60), 3); }, 1, 2, 3, 4},
        {"expand to fit rectangle", {0, 0, 10, 10},
         [](auto& r) -> auto& { return r.expand_to_fit_rectangle(window_Rect(-5, 5, 5, 20)); }, -5, 0, 10, 20},
        {"expand to fit point", {0, 0, 10, 10}, [](auto& r) -> auto& { return r.expand_to_fit_point(15, -3); }, 0,
         -3, 15, 10},
    };
    // Each case starts from a fresh copy of its start rectangle.
    for (const auto& c : cases) {
        window_Rect r = c.start;
        window_Rect& returned = c.op(r);
        // The op must return the same object, which is what allows calls to be chained.
        EXPECT_EQ(&returned, &r) << c.name;
        expect_rect(r, c.x1, c.y1, c.x2, c.y2, c.name);
    }
}

// With zero width and height the computed corners come out as NaN.
TEST(WindowRect, ResizeOfEmptyRectangleGivesNotANumber) {
    window_Rect r(0, 0, 0, 0);
    r.resize_to_fit_into(10, 10);
    EXPECT_TRUE(std::isnan(r.x2));
    EXPECT_TRUE(std::isnan(r.y2));
}

// Edges count as inside, and so do points up to 0.000005 beyond them; 0.001 beyond is outside.
TEST(WindowRect, ContainsPointWithTolerance) {
    const window_Rect r(0, 0, 10, 20);
    struct Case { double x, y; bool inside; };
    const std::vector<Case> cases = {
        {0, 0, true},         {10, 20, true},    {0, 20, true},       {10, 0, true},  {5, 0, true},
        {-0.000005, 5, true}, {5, 20.000005, true}, {-0.001, 5, false}, {5, 20.001, false}, {10.001, 5, false},
        {5, -0.001, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.contains_point(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// The same tolerance applies to each corner when comparing rectangles.
TEST(WindowRect, EqualsWithTolerance) {
    const window_Rect r(1, 2, 3, 4);
    EXPECT_TRUE(r.equals(window_Rect(1.000005, 2, 3 - 0.000005, 4)));
    EXPECT_FALSE(r.equals(window_Rect(1, 2, 3, 4.001)));
    EXPECT_FALSE(r.equals(window_Rect(1.001, 2, 3, 4)));
}

TEST(WindowRect, CopiesAreIndependent) {
    window_Rect a(1, 2, 3, 4);
    // copied gives a separate rectangle, so moving it leaves a unchanged.
    window_Rect b = a.copied();
    b.translate(10, 10);
    expect_rect(a, 1, 2, 3, 4, "original after copy changed");
    window_Rect c(0, 0, 0, 0);
    a.copy_to(c);
    expect_rect(c, 1, 2, 3, 4, "copy_to");
    // copy_from takes b's corners and leaves b as it was.
    c.copy_from(b);
    expect_rect(c, 11, 12, 13, 14, "copy_from");
    expect_rect(b, 11, 12, 13, 14, "source of copy_from");
}

// The code is 1 when r lies inside the other rectangle, including an equal one. It is 2 for any
// other overlap, including shared edges and a rectangle inside r, and 0 when the two are apart.
TEST(WindowRect, IsInRect) {
    const window_Rect r(0, 0, 10, 10);
    struct Case { window_Rect other; int expected; };
    const std::vector<Case> cases = {
        {{0, 0, 10, 10}, 1}, {{10, 0, 20, 10}, 2}, {{2, 2, 5, 5}, 2}, {{20, 20, 30, 30}, 0}, {{-5, -5, 50, 50}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(r.is_in_rect(c.other), c.expected) << c.other.x1 << "," << c.other.y1;
}

}  // namespace
