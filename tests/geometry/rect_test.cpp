/*
 * Checks qm::Rect's measures, edge shrinking and expanding, alignment, fitting within bounds,
 * scaling, tolerant comparisons, the union of a list of rectangles and copying. Most checks build
 * a rectangle, call one or a chain of mutating methods and compare all four edges through
 * expect_rect. Alignment calls work in place on one rectangle, so each expectation starts from the
 * previous call's result.
 */
#include <gtest/gtest.h>

#include "engine/text/font.h"
#include "geometry/rect.h"

namespace {

using qm::Rect;

// Each edge is its own EXPECT, so a failure reports every wrong edge, not just the first.
void expect_rect(const Rect& r, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(r.x1, x1);
    EXPECT_DOUBLE_EQ(r.y1, y1);
    EXPECT_DOUBLE_EQ(r.x2, x2);
    EXPECT_DOUBLE_EQ(r.y2, y2);
}

TEST(Rect, Measures) {
    // Width 30 - 10 = 20, height 60 - 20 = 40, area 800, centre (20, 40).
    const Rect r(10, 20, 30, 60);
    EXPECT_EQ(r.get_width(), 20);
    EXPECT_EQ(r.get_height(), 40);
    EXPECT_EQ(r.get_area(), 800);
    EXPECT_EQ(r.get_center_x(), 20);
    EXPECT_EQ(r.get_center_y(), 40);
    // Inverted rectangles measure signed.
    EXPECT_EQ(Rect(10, 0, 0, 5).get_width(), -10);
}

TEST(Rect, ShrinkCollapsesCrossedEdges) {
    // Shrinking a width of 20 by 15 per side crosses the edges, so both collapse onto the middle,
    // 10; the height of 100 becomes 15..85.
    expect_rect(Rect(0, 0, 20, 100).shrink(15), 10, 15, 10, 85);
    // The top would pass the bottom at 100, so it stops there.
    expect_rect(Rect(0, 0, 10, 100).shrink_top(150), 0, 100, 10, 100);
    // A negative shrink grows each side by 2.
    expect_rect(Rect(0, 0, 10, 10).shrink(-2), -2, -2, 12, 12);
    // expand never collapses: a negative amount turns the rectangle inside out.
    expect_rect(Rect(0, 0, 10, 10).expand(-6), 6, 6, 4, 4);
    // x1 = 0 - 1, x2 = 1 + 2, y1 = 0 - 3, y2 = 1 + 4.
    expect_rect(Rect(0, 0, 1, 1).expand_left(1).expand_right(2).expand_top(3).expand_bottom(4), -1, -3, 3, 5);
}

TEST(Rect, Alignment) {
    Rect r(0, 0, 10, 10);
    expect_rect(r.align_center(50, 50), 45, 45, 55, 55);
    const Rect big(0, 0, 100, 100);
    // Starting from 45..55, both 2 and 3 put the right edge on 100; -1 on the vertical leaves y at
    // 45..55.
    expect_rect(r.align_horizontally(big, 2), 90, 45, 100, 55);
    expect_rect(r.align_horizontally(big, 3), 90, 45, 100, 55);
    expect_rect(r.align_vertically(big, -1), 90, 45, 100, 55);
    expect_rect(r.align(big, engine::fa_left, engine::fa_bottom), 0, 90, 10, 100);
    expect_rect(r.align(big, engine::fa_center, engine::fa_top), 45, 0, 55, 10);
    expect_rect(r.align_vertically(big, engine::fa_middle), 45, 45, 55, 55);
    expect_rect(r.align_top_left(3, 4), 3, 4, 13, 14);
    // x2 = 20 gives x1 = 10; then y2 = 30 gives y1 = 20, keeping the 10 by 10 size.
    expect_rect(r.align_right(20).align_bottom(30), 10, 20, 20, 30);
}

TEST(Rect, FitInsideBounds) {
    expect_rect(Rect(-10, 20, 30, 40).fit(0, 0, 100, 100), 0, 20, 40, 40);
    // A 200-wide rectangle cannot fit a 100-wide bound; it ends with its right edge on 100 and its
    // left edge on -100.
    expect_rect(Rect(-50, 0, 150, 10).fit(0, 0, 100, 100), -100, 0, 100, 10);
    // Within the tolerance, an edge is not beyond the bound and nothing moves.
    expect_rect(Rect(-0.000001, 0, 10, 10).fit_left(0), -0.000001, 0, 10, 10);
    // The bottom moves from 110 to 100 and the top follows, from 95 to 85.
    expect_rect(Rect(0, 95, 10, 110).fit_bottom(100), 0, 85, 10, 100);
}

TEST(Rect, ScaleAndResize) {
    // Scaling multiplies the position as well as the size.
    expect_rect(Rect(10, 10, 20, 20).scale(2), 20, 20, 40, 40);
    // A 50 by 20 rectangle scales by 2 to 100 by 40, keeping its top-left corner at 10, 10. A tall
    // 20 by 50 one is limited by height, and a 200 by 100 one shrinks by 0.25.
    expect_rect(Rect(10, 10, 60, 30).resize_to_fit_into(100, 100), 10, 10, 110, 50);
    expect_rect(Rect(0, 0, 20, 50).resize_to_fit_into(100, 100), 0, 0, 40, 100);
    expect_rect(Rect(0, 0, 200, 100).resize_to_fit_into(50, 50), 0, 0, 50, 25);
}

TEST(Rect, ComparisonsAreTolerant) {
    const Rect r(0, 0, 10, 10);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {0.0, 5.0}, {10.0, 5.0}, {5.0, 0.0}, {5.0, 10.0}})
        EXPECT_TRUE(r.contains_point(x, y)) << x << "," << y;
    EXPECT_FALSE(r.contains_point(10.001, 5));
    EXPECT_TRUE(r.contains_point(10.000001, 5));
    EXPECT_TRUE(Rect(0, 0, 1, 1).equals(Rect(0, 0, 1, 1.000001)));
    EXPECT_FALSE(Rect(0, 0, 1, 1).equals(Rect(0, 0, 1, 1.001)));
}

TEST(Rect, IsInRect) {
    const Rect bounds(0, 0, 10, 10);
    struct Case {
        Rect r;
        int expected;
    };
    const Case cases[] = {
        {{2, 2, 4, 4}, 1}, {{5, 5, 15, 15}, 2}, {{10, 0, 20, 10}, 2}, {{11, 0, 20, 10}, 0},
        {{4, 4, 2, 2}, 1},  // inverted corners are put in order first
        {{0, 0, 10, 10}, 1}, {{-5, -5, 15, 15}, 2},
    };
    // 1 means inside, including equal or inverted corners; 2 means overlapping, including a shared
    // edge at x = 10; 0 means apart.
    for (const Case& c : cases) EXPECT_EQ(c.r.is_in_rect(bounds), c.expected) << c.r.x1 << "," << c.r.y1;
}

TEST(Rect, FitAllAndCopies) {
    // An empty list gives no value, and the out-parameter form returns false without touching its
    // target.
    EXPECT_FALSE(qm::rect_fit_all({}).has_value());
    Rect untouched(1, 2, 3, 4);
    EXPECT_FALSE(qm::rect_fit_all({}, untouched));
    expect_rect(untouched, 1, 2, 3, 4);

    const std::vector<Rect> rects{{0, 0, 10, 10}, {20, -5, 30, 5}};
    // The union of both rectangles spans x 0..30 and y -5..10.
    expect_rect(*qm::rect_fit_all(rects), 0, -5, 30, 10);
    Rect out(1, 2, 3, 4);
    EXPECT_TRUE(qm::rect_fit_all(rects, out));
    expect_rect(out, 0, -5, 30, 10);

    Rect a(1, 2, 3, 4);
    Rect b = a.copied();
    // copied gives an independent rectangle, so translating b leaves a as it was.
    b.translate(1, 1);
    expect_rect(a, 1, 2, 3, 4);
    Rect c;
    a.copy_to(c);
    expect_rect(c, 1, 2, 3, 4);
    c.copy_from(b);
    expect_rect(c, 2, 3, 4, 5);
    expect_rect(c.set(9, 8, 7, 6), 9, 8, 7, 6);
    // A zero rectangle grows left to -3 and down to 4 to include the point.
    expect_rect(Rect(0, 0, 0, 0).expand_to_fit_point(-3, 4), -3, 0, 0, 4);
}

}  // namespace
