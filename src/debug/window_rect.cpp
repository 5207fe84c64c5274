/*
 * Every mutator works in place and returns the same rectangle, so calls chain left to right.
 * Alignments and fits are built on translate, which moves all four edges together and keeps the
 * size. shrink, the expand family, scale, shrink_top and resize_to_fit_into change width or
 * height. Edge tests go through the engine's tolerant lt, gt and eq, so nearly equal edges count
 * as equal.
 */
#include "debug/window_rect.h"

#include <algorithm>

#include "engine/compare.h"
#include "engine/rectangle_in_rectangle.h"

namespace qm {

window_Rect& window_Rect::shrink(double amount) {
    x1 += amount;
    y1 += amount;
    x2 -= amount;
    y2 -= amount;
    // Collapse example: x 0..10 shrunk by 6 gives edges 6 and 4, so both are set to their midpoint
    // 5.
    if (engine::gt(x1, x2)) x1 = x2 = (x1 + x2) / 2;
    if (engine::gt(y1, y2)) y1 = y2 = (y1 + y2) / 2;
    return *this;
}

window_Rect& window_Rect::expand_left(double amount) { x1 -= amount; return *this; }
window_Rect& window_Rect::expand_right(double amount) { x2 += amount; return *this; }
window_Rect& window_Rect::expand_top(double amount) { y1 -= amount; return *this; }
window_Rect& window_Rect::expand_bottom(double amount) { y2 += amount; return *this; }

window_Rect& window_Rect::expand(double amount) {
    x1 -= amount;
    y1 -= amount;
    x2 += amount;
    y2 += amount;
    return *this;
}

window_Rect& window_Rect::expand_to_fit_rectangle(const window_Rect& other) {
    // The result covers both rectangles; 0..10 widened to fit 5..20 becomes 0..20.
    x1 = std::min(x1, other.x1);
    y1 = std::min(y1, other.y1);
    x2 = std::max(x2, other.x2);
    y2 = std::max(y2, other.y2);
    return *this;
}

window_Rect& window_Rect::expand_to_fit_point(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
    return *this;
}

window_Rect& window_Rect::align_top_left(double x, double y) { return translate(x - x1, y - y1); }
window_Rect& window_Rect::align_left(double x) { return translate(x - x1, 0); }
window_Rect& window_Rect::align_right(double x) { return translate(x - x2, 0); }
window_Rect& window_Rect::align_top(double y) { return translate(0, y - y1); }
window_Rect& window_Rect::align_bottom(double y) { return translate(0, y - y2); }
// Puts x1 at x minus half the width: a 10-wide rectangle centred on 50 spans 45..55.
window_Rect& window_Rect::align_center_horizontal(double x) { return translate(x - get_width() / 2 - x1, 0); }
window_Rect& window_Rect::align_center_vertical(double y) { return translate(0, y - get_height() / 2 - y1); }
window_Rect& window_Rect::align_center(double x, double y) {
    align_center_horizontal(x);
    return align_center_vertical(y);
}

window_Rect& window_Rect::align_horizontally(const window_Rect& other, double halign) {
    // Centre alignment uses other's centre, so a rectangle wider than other overhangs both of its
    // sides equally.
    if (engine::eq(halign, 0)) return align_left(other.x1);
    if (engine::eq(halign, 1)) return align_center_horizontal(other.get_center_x());
    if (engine::eq(halign, 2)) return align_right(other.x2);
    return *this;
}

window_Rect& window_Rect::align_vertically(const window_Rect& other, double valign) {
    if (engine::eq(valign, 0)) return align_top(other.y1);
    if (engine::eq(valign, 1)) return align_center_vertical(other.get_center_y());
    if (engine::eq(valign, 2)) return align_bottom(other.y2);
    return *this;
}

window_Rect& window_Rect::align(const window_Rect& other, double halign, double valign) {
    align_horizontally(other, halign);
    return align_vertically(other, valign);
}

window_Rect& window_Rect::translate(double dx, double dy) {
    x1 += dx;
    y1 += dy;
    x2 += dx;
    y2 += dy;
    return *this;
}

window_Rect& window_Rect::shrink_top(double amount) {
    y1 += amount;
    // Clamped with an exact min: shrinking the top of a 0..10 rectangle by 15 leaves y1 at 10 and
    // the height at 0.
    y1 = std::min(y1, y2);
    return *this;
}

// Each fit moves only when that edge lies past the bound, and then by exactly the overshoot;
// fit_left with x1 at -3 and bound 0 shifts right by 3.
window_Rect& window_Rect::fit_left(double x) { return engine::lt(x1, x) ? translate(x - x1, 0) : *this; }
window_Rect& window_Rect::fit_right(double x) { return engine::gt(x2, x) ? translate(x - x2, 0) : *this; }
window_Rect& window_Rect::fit_top(double y) { return engine::lt(y1, y) ? translate(0, y - y1) : *this; }
window_Rect& window_Rect::fit_bottom(double y) { return engine::gt(y2, y) ? translate(0, y - y2) : *this; }

// Example: a 120-wide rectangle in bounds 0..100 first moves to x1 0, then fit_right pulls x2 to
// 100, leaving x1 at -20.
window_Rect& window_Rect::fit(double bx1, double by1, double bx2, double by2) {
    fit_left(bx1);
    fit_top(by1);
    fit_right(bx2);
    return fit_bottom(by2);
}

window_Rect& window_Rect::scale(double factor) {
    x1 *= factor;
    y1 *= factor;
    x2 *= factor;
    y2 *= factor;
    return *this;
}

window_Rect& window_Rect::resize_to_fit_into(double width, double height) {
    // Plain floating-point division: a zero size gives infinities or NaN rather than an error.
    const double aspect = get_width() / get_height();
    const double target = width / height;
    // A rectangle narrower than the target shape is limited by height, otherwise by width. Fitting
    // 20x10 into 100x100: aspect 2 is not below 1, so the factor is 100 / 20 = 5, giving 100x50.
    const double factor = engine::lt(aspect, target) ? height / get_height() : width / get_width();
    x2 = x1 + get_width() * factor;
    y2 = y1 + get_height() * factor;
    return *this;
}

bool window_Rect::contains_point(double x, double y) const {
    return engine::ge(x, x1) && engine::le(x, x2) && engine::ge(y, y1) && engine::le(y, y2);
}

void window_Rect::copy_to(window_Rect& other) const { other.set(x1, y1, x2, y2); }
void window_Rect::copy_from(const window_Rect& other) { set(other.x1, other.y1, other.x2, other.y2); }

// Compares each edge with tolerance, so two rectangles of the same size in different places are
// unequal.
bool window_Rect::equals(const window_Rect& other) const {
    return engine::eq(x1, other.x1) && engine::eq(x2, other.x2) && engine::eq(y1, other.y1) &&
           engine::eq(y2, other.y2);
}

// Passes this rectangle first and other second to the engine's rectangle_in_rectangle and returns
// its code unchanged.
int window_Rect::is_in_rect(const window_Rect& other) const {
    return engine::rectangle_in_rectangle(x1, y1, x2, y2, other.x1, other.y1, other.x2, other.y2);
}

window_Rect& window_Rect::set(double x1_, double y1_, double x2_, double y2_) {
    x1 = x1_;
    y1 = y1_;
    x2 = x2_;
    y2 = y2_;
    return *this;
}

}  // namespace qm
