/*
 * Implements the rectangle's layout operations as in-place edits of the four coordinates. The
 * align and fit operations all go through translate, so they change position without changing
 * size. Shrink, expand and the fit-to helpers move edges directly. Tolerant engine comparisons
 * decide crossings, alignment choices and bounds, while min and max stay exact. The free
 * rect_fit_all builds a bounding box by growing the first element over every element.
 */
#include "geometry/rect.h"

#include <algorithm>

#include "engine/compare.h"
#include "engine/maths.h"
#include "engine/text/font.h"

namespace qm {

using engine::eq;
using engine::fa_bottom;
using engine::fa_center;
using engine::fa_left;
using engine::fa_middle;
using engine::fa_right;
using engine::fa_top;
using engine::gt;
using engine::le;
using engine::lt;

// Example: 0..10 shrunk by 6 gives x1 6 and x2 4. They cross, so both become 5. A negative amount
// grows the rectangle instead.
Rect& Rect::shrink(double amount) {
    x1 += amount;
    y1 += amount;
    x2 -= amount;
    y2 -= amount;
    if (gt(x1, x2)) x1 = x2 = (x1 + x2) / 2;
    if (gt(y1, y2)) y1 = y2 = (y1 + y2) / 2;
    return *this;
}

Rect& Rect::expand_left(double amount) {
    x1 -= amount;
    return *this;
}
Rect& Rect::expand_right(double amount) {
    x2 += amount;
    return *this;
}
Rect& Rect::expand_top(double amount) {
    y1 -= amount;
    return *this;
}
Rect& Rect::expand_bottom(double amount) {
    y2 += amount;
    return *this;
}
Rect& Rect::expand(double amount) {
    x1 -= amount;
    y1 -= amount;
    x2 += amount;
    y2 += amount;
    return *this;
}

Rect& Rect::expand_to_fit_rectangle(const Rect& rect) {
    x1 = std::min(x1, rect.x1);
    y1 = std::min(y1, rect.y1);
    x2 = std::max(x2, rect.x2);
    y2 = std::max(y2, rect.y2);
    return *this;
}

Rect& Rect::expand_to_fit_point(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
    return *this;
}

Rect& Rect::align_top_left(double x, double y) { return translate(x - x1, y - y1); }
Rect& Rect::align_left(double x) { return translate(x - x1, 0); }
Rect& Rect::align_right(double x) { return translate(x - x2, 0); }
Rect& Rect::align_top(double y) { return translate(0, y - y1); }
Rect& Rect::align_bottom(double y) { return translate(0, y - y2); }
// Moves the left edge to x minus half the width, so the centre lands on x. Width 20 aligned on 50
// puts x1 at 40.
Rect& Rect::align_center_horizontal(double x) { return translate(x - get_width() / 2 - x1, 0); }
Rect& Rect::align_center_vertical(double y) { return translate(0, y - get_height() / 2 - y1); }
Rect& Rect::align_center(double x, double y) { return align_center_horizontal(x).align_center_vertical(y); }

// halign is compared with eq against the engine's alignment constants; the first match wins.
Rect& Rect::align_horizontally(const Rect& rect, double halign) {
    if (eq(halign, fa_left)) return align_left(rect.x1);
    if (eq(halign, fa_center)) return align_center_horizontal(rect.get_center_x());
    if (eq(halign, fa_right)) return align_right(rect.x2);
    return *this;
}

Rect& Rect::align_vertically(const Rect& rect, double valign) {
    if (eq(valign, fa_top)) return align_top(rect.y1);
    if (eq(valign, fa_middle)) return align_center_vertical(rect.get_center_y());
    if (eq(valign, fa_bottom)) return align_bottom(rect.y2);
    return *this;
}

Rect& Rect::align(const Rect& rect, double halign, double valign) {
    return align_horizontally(rect, halign).align_vertically(rect, valign);
}

Rect& Rect::translate(double dx, double dy) {
    x1 += dx;
    y1 += dy;
    x2 += dx;
    y2 += dy;
    return *this;
}

Rect& Rect::shrink_top(double amount) {
    // Clamped with min: a rectangle 0..10 shrunk by 15 at the top gets y1 10 and height 0.
    y1 = std::min(y1 + amount, y2);
    return *this;
}

// Each fit only moves the rectangle toward its bound and never resizes it. A rectangle already
// within the bound comes back unchanged.
Rect& Rect::fit_left(double x) { return lt(x1, x) ? translate(x - x1, 0) : *this; }
Rect& Rect::fit_right(double x) { return gt(x2, x) ? translate(x - x2, 0) : *this; }
Rect& Rect::fit_top(double y) { return lt(y1, y) ? translate(0, y - y1) : *this; }
Rect& Rect::fit_bottom(double y) { return gt(y2, y) ? translate(0, y - y2) : *this; }

// Example: width 100 fitted into 0..50. fit_left first moves x1 to 0 if it lay left of it, then
// fit_right moves x2 to 50, leaving x1 at -50.
Rect& Rect::fit(double left, double top, double right, double bottom) {
    return fit_left(left).fit_top(top).fit_right(right).fit_bottom(bottom);
}

Rect& Rect::scale(double factor) {
    x1 *= factor;
    y1 *= factor;
    x2 *= factor;
    y2 *= factor;
    return *this;
}

// Picks the limiting axis. Fitting 200 by 100 into 100 by 100 gives ratio 2 against target 1, so
// the width decides with factor 0.5, giving 100 by 50 from the same top-left corner.
Rect& Rect::resize_to_fit_into(double width, double height) {
    const double ratio = get_width() / get_height();
    const double target = width / height;
    const double factor = lt(ratio, target) ? height / get_height() : width / get_width();
    x2 = x1 + get_width() * factor;
    y2 = y1 + get_height() * factor;
    return *this;
}

// le is tolerant, so a point within the engine's epsilon outside an edge also counts.
bool Rect::contains_point(double x, double y) const { return le(x1, x) && le(x, x2) && le(y1, y) && le(y, y2); }

bool Rect::equals(const Rect& rect) const {
    return eq(x1, rect.x1) && eq(x2, rect.x2) && eq(y1, rect.y1) && eq(y2, rect.y2);
}

int Rect::is_in_rect(const Rect& rect) const {
    return engine::rectangle_in_rectangle(x1, y1, x2, y2, rect.x1, rect.y1, rect.x2, rect.y2);
}

Rect& Rect::set(double nx1, double ny1, double nx2, double ny2) {
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return *this;
}

// out_rect starts as the first element and is then grown over every element. That includes the
// first, which leaves it unchanged.
bool rect_fit_all(const std::vector<Rect>& rects, Rect& out_rect) {
    if (rects.empty()) return false;
    out_rect = rects[0];
    for (const Rect& rect : rects) out_rect.expand_to_fit_rectangle(rect);
    return true;
}

// Wraps the out-parameter form and turns false into no value.
std::optional<Rect> rect_fit_all(const std::vector<Rect>& rects) {
    Rect out;
    if (!rect_fit_all(rects, out)) return std::nullopt;
    return out;
}

}  // namespace qm
