// Axis-aligned rectangle of the debug-window library: a window's frame and content area in GUI pixels.
// y grows downward. Nothing keeps the corners in order; widths, heights and areas may be negative. Comparisons
// use the engine's tolerant comparison, the smaller-of/larger-of choices are exact.
#pragma once

namespace qm {

struct window_Rect {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    window_Rect() = default;
    window_Rect(double x1_, double y1_, double x2_, double y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

    double get_width() const { return x2 - x1; }
    double get_height() const { return y2 - y1; }
    // Not an absolute value: negative when exactly one axis is inverted.
    double get_area() const { return (x2 - x1) * (y2 - y1); }
    double get_center_x() const { return (x1 + x2) / 2; }
    double get_center_y() const { return (y1 + y2) / 2; }

    // Moves every edge inward, then collapses each inverted axis to its centre.
    window_Rect& shrink(double amount);
    window_Rect& expand_left(double amount);
    window_Rect& expand_right(double amount);
    window_Rect& expand_top(double amount);
    window_Rect& expand_bottom(double amount);
    // No collapse: a large negative amount leaves the rectangle inverted.
    window_Rect& expand(double amount);
    window_Rect& expand_to_fit_rectangle(const window_Rect& other);
    window_Rect& expand_to_fit_point(double x, double y);

    window_Rect& align_top_left(double x, double y);
    window_Rect& align_left(double x);
    window_Rect& align_right(double x);
    window_Rect& align_top(double y);
    window_Rect& align_bottom(double y);
    window_Rect& align_center_horizontal(double x);
    window_Rect& align_center_vertical(double y);
    window_Rect& align_center(double x, double y);
    // Alignment codes: 0 left/top, 1 centre, 2 right/bottom; any other code changes nothing.
    window_Rect& align_horizontally(const window_Rect& other, double halign);
    window_Rect& align_vertically(const window_Rect& other, double valign);
    window_Rect& align(const window_Rect& other, double halign, double valign);

    window_Rect& translate(double dx, double dy);
    // The top edge moves down but stops at the bottom edge.
    window_Rect& shrink_top(double amount);
    window_Rect& fit_left(double x);
    window_Rect& fit_right(double x);
    window_Rect& fit_top(double y);
    window_Rect& fit_bottom(double y);
    // Moves (never resizes) into the bounds; a rectangle larger than the bounds ends on the right/bottom bound.
    window_Rect& fit(double bx1, double by1, double bx2, double by2);
    // Scales about the origin, not about the centre.
    window_Rect& scale(double factor);
    // Keeps the top-left corner and the aspect ratio; takes the largest size fitting into width by height.
    window_Rect& resize_to_fit_into(double width, double height);

    // Every edge inclusive; an inverted rectangle contains no point.
    bool contains_point(double x, double y) const;
    window_Rect copied() const { return *this; }
    void copy_to(window_Rect& other) const;
    void copy_from(const window_Rect& other);
    bool equals(const window_Rect& other) const;
    // 0 disjoint, 1 wholly inside other, 2 overlapping otherwise (touching counts).
    int is_in_rect(const window_Rect& other) const;
    window_Rect& set(double x1_, double y1_, double x2_, double y2_);
};

}  // namespace qm
