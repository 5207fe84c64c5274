// An axis-aligned rectangle with layout operations. The y axis points down. Nothing keeps x1 <= x2 or y1 <= y2:
// only `shrink` and `shrink_top` stop edges from crossing. Operations that change the rectangle do so in place and
// return it, so calls chain. Comparisons are the tolerant ones (within the engine's epsilon); min and max exact.
#pragma once

#include <optional>
#include <vector>

namespace qm {

struct Rect {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    Rect() = default;
    Rect(double x1, double y1, double x2, double y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}

    double get_width() const { return x2 - x1; }
    double get_height() const { return y2 - y1; }
    double get_area() const { return (x2 - x1) * (y2 - y1); }
    double get_center_x() const { return (x1 + x2) / 2; }
    double get_center_y() const { return (y1 + y2) / 2; }

    // Every edge moves inward; an axis whose edges cross collapses to its centre.
    Rect& shrink(double amount);
    Rect& expand_left(double amount);
    Rect& expand_right(double amount);
    Rect& expand_top(double amount);
    Rect& expand_bottom(double amount);
    Rect& expand(double amount);
    Rect& expand_to_fit_rectangle(const Rect& rect);
    Rect& expand_to_fit_point(double x, double y);

    Rect& align_top_left(double x, double y);
    Rect& align_left(double x);
    Rect& align_right(double x);
    Rect& align_top(double y);
    Rect& align_bottom(double y);
    Rect& align_center_horizontal(double x);
    Rect& align_center_vertical(double y);
    Rect& align_center(double x, double y);
    // Onto the left edge, centre or right edge of rect (engine::fa_left, fa_center, fa_right); other values do
    // nothing.
    Rect& align_horizontally(const Rect& rect, double halign);
    // Onto the top edge, middle or bottom edge of rect (engine::fa_top, fa_middle, fa_bottom); other values do
    // nothing.
    Rect& align_vertically(const Rect& rect, double valign);
    Rect& align(const Rect& rect, double halign, double valign);
    Rect& translate(double dx, double dy);
    // The top edge moves down and stops at the bottom edge.
    Rect& shrink_top(double amount);

    // Moves (without resizing) just far enough that the named edge is not beyond the bound.
    Rect& fit_left(double x);
    Rect& fit_right(double x);
    Rect& fit_top(double y);
    Rect& fit_bottom(double y);
    // Left, top, right, bottom in this order: a rectangle larger than the bounds ends on the right/bottom bound.
    Rect& fit(double left, double top, double right, double bottom);
    // Scales about the origin (0, 0).
    Rect& scale(double factor);
    // The largest rectangle of the same aspect ratio that fits width x height, keeping the top-left corner.
    Rect& resize_to_fit_into(double width, double height);

    // All four edges included.
    bool contains_point(double x, double y) const;
    Rect copied() const { return *this; }
    void copy_to(Rect& rect) const { rect = *this; }
    void copy_from(const Rect& rect) { *this = rect; }
    bool equals(const Rect& rect) const;
    // 1 when this rectangle lies inside rect (edges included), 2 when they overlap otherwise (a shared edge or
    // corner counts), 0 when they have no point in common.
    int is_in_rect(const Rect& rect) const;
    Rect& set(double nx1, double ny1, double nx2, double ny2);
};

// The bounding rectangle of all of rects (elements taken as they stand, not normalised); nothing for an empty
// array.
std::optional<Rect> rect_fit_all(const std::vector<Rect>& rects);
// The same written into out_rect, whose earlier contents play no part; false (out_rect untouched) when empty.
bool rect_fit_all(const std::vector<Rect>& rects, Rect& out_rect);

}  // namespace qm
