/*
 * Immediate drawing of sprites, surfaces and shapes. Settings such as colour, alpha, circle
 * precision, blending, filtering and the instance frame live in one static DrawState that the draw
 * calls read. A drawing call records its name and arguments with draw_record
 * (draw_sprite_stretched_ext, via draw_sprite_ext), and only then, if a GL renderer exists, builds
 * triangles into a shared scratch vector and sends them in one submission with a texture, 0 for
 * plain colour. Sprites and surfaces are placed through Xform for scale and rotation; rectangles
 * and lines use quad, while circles, ellipses and round rectangles go through polygon.
 */
#include "engine/gfx/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/draw_record.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The defaults here are what draw_reset_state restores.
struct DrawState {
    int colour = c_white;
    double alpha = 1;
    int precision = 24;
    bool blend = true;
    int blend_mode = bm_normal;
    bool linear = false;
    double instance_frame = 0;
};

DrawState& ds() {
    static DrawState s;
    return s;
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Colours are 0xBBGGRR, red in the low byte; alpha is clamped to 0..1 and rounded to a byte, so
// 0.5 becomes lround(127.5) = 128 and 1.7 becomes 255.
Rgba rgba(int colour, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return {static_cast<uint8_t>(colour & 255), static_cast<uint8_t>((colour >> 8) & 255),
            static_cast<uint8_t>((colour >> 16) & 255), static_cast<uint8_t>(std::lround(a * 255.0))};
}

gfx::Vertex vtx(double x, double y, double u, double v, Rgba c) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(u), static_cast<float>(v),
            c.r, c.g, c.b, c.a};
}

// Geometry is built here and handed over in one piece per call.
std::vector<gfx::Vertex>& scratch() {
    static std::vector<gfx::Vertex> v;
    v.clear();
    return v;
}

// Two triangles, a-b-d and b-c-d, sharing the b-d diagonal.
void quad(std::vector<gfx::Vertex>& out, gfx::Vertex a, gfx::Vertex b, gfx::Vertex c, gfx::Vertex d) {
    // a b / d c, clockwise from the top-left
    out.push_back(a);
    out.push_back(b);
    out.push_back(d);
    out.push_back(b);
    out.push_back(c);
    out.push_back(d);
}

void send(unsigned texture, const std::vector<gfx::Vertex>& v) {
    if (!v.empty()) gfx::submit_triangles(texture, v.data(), static_cast<unsigned>(v.size()));
}

// Maps local offsets (already scaled) through the rotation to target coordinates.
struct Xform {
    double x, y, c, s;
    Xform(double x0, double y0, double rot_degrees) : x(x0), y(y0) {
        const double r = rot_degrees * kPi / 180.0;
        c = std::cos(r);
        s = std::sin(r);
        if (rot_degrees == 0) {
            c = 1;
            s = 0;
        }
    }
    // y grows downward, so a positive angle turns counterclockwise on screen: at 90 degrees c is
    // about 0 and s is 1, and the local point (10, 0) lands at (x, y - 10).
    void apply(double lx, double ly, double& ox, double& oy) const {
        ox = x + lx * c + ly * s;
        oy = y - lx * s + ly * c;
    }
};

// Emits the textured rectangle local [lx0,lx1]x[ly0,ly1] with uvs [u0,u1]x[v0,v1].
void emit_rect(std::vector<gfx::Vertex>& out, const Xform& t, double lx0, double ly0, double lx1, double ly1,
               double u0, double v0, double u1, double v1, Rgba c) {
    // The four local corners in order top-left, top-right, bottom-right, bottom-left, each mapped
    // to the target before the quad is built.
    double ax, ay, bx, by, cx, cy, dx, dy;
    t.apply(lx0, ly0, ax, ay);
    t.apply(lx1, ly0, bx, by);
    t.apply(lx1, ly1, cx, cy);
    t.apply(lx0, ly1, dx, dy);
    quad(out, vtx(ax, ay, u0, v0, c), vtx(bx, by, u1, v0, c), vtx(cx, cy, u1, v1, c), vtx(dx, dy, u0, v1, c));
}

// Splits one axis into the three slices of a nine-slice draw: returns 4 destination and 4 source positions.
void slice_axis(double start, double scaled_size, int src_size, int border_a, int border_b, double dst[4],
                double src[4]) {
    // A negative scale mirrors the slices by laying them out backward from start. Borders wider
    // than the drawn size shrink in proportion: borders 10 and 10 over a size of 15 give f = 0.75,
    // so dst is start, +7.5, +7.5, +15 and the middle slice has zero width. Source positions stay
    // in unscaled frame pixels.
    const double sign = scaled_size < 0 ? -1 : 1;
    const double size = std::abs(scaled_size);
    double a = border_a, b = border_b;
    if (a + b > size && a + b > 0) {
        const double f = size / (a + b);
        a *= f;
        b *= f;
    }
    dst[0] = start;
    dst[1] = start + sign * a;
    dst[2] = start + sign * (size - b);
    dst[3] = start + sign * size;
    src[0] = 0;
    src[1] = border_a;
    src[2] = src_size - border_b;
    src[3] = src_size;
}

// A negative sub_image takes the frame set by draw_set_instance_frame.
int frame_for(int sprite, double sub_image) {
    return sprite_frame_of(sprite, sub_image < 0 ? ds().instance_frame : sub_image);
}

void apply_blend() {
    // The mode index is passed to the renderer as its BlendMode; gpu_set_blendmode keeps it in
    // 0..3.
    if (auto* r = gfx::gl_renderer()) r->set_blend(ds().blend, static_cast<gfx::BlendMode>(ds().blend_mode));
}

void ellipse_points(double cx, double cy, double rx, double ry, std::vector<std::pair<double, double>>& pts) {
    // At least four points, starting at angle 0 (to the right of the centre) and turning toward
    // larger y.
    const int n = std::max(4, ds().precision);
    pts.clear();
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
}

// A closed polygon: filled as a fan from (cx, cy), or as a ring one pixel wide along its edge.
void polygon(const std::vector<std::pair<double, double>>& pts, double cx, double cy, Rgba centre, Rgba rim,
             bool outline) {
    // Filled, each edge becomes a fan triangle with the centre colour at the middle and the rim
    // colour on the edge, which gives a radial gradient. Outlined, each edge becomes a quad whose
    // points are pushed half a pixel in and out along the line from the centre, not at a right
    // angle to the edge.
    auto& v = scratch();
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = pts[i];
        const auto& q = pts[(i + 1) % n];
        if (!outline) {
            v.push_back(vtx(cx, cy, 0, 0, centre));
            v.push_back(vtx(p.first, p.second, 0, 0, rim));
            v.push_back(vtx(q.first, q.second, 0, 0, rim));
            continue;
        }
        // Inner and outer points half a pixel either side, along the direction from the centre.
        auto shift = [&](const std::pair<double, double>& pt, double d, double& ox, double& oy) {
            const double dx = pt.first - cx, dy = pt.second - cy;
            const double len = std::hypot(dx, dy);
            ox = pt.first + (len > 0 ? dx / len * d : 0);
            oy = pt.second + (len > 0 ? dy / len * d : 0);
        };
        double pix, piy, pox, poy, qix, qiy, qox, qoy;
        shift(p, -0.5, pix, piy);
        shift(p, 0.5, pox, poy);
        shift(q, -0.5, qix, qiy);
        shift(q, 0.5, qox, qoy);
        quad(v, vtx(pix, piy, 0, 0, rim), vtx(qix, qiy, 0, 0, rim), vtx(qox, qoy, 0, 0, rim),
             vtx(pox, poy, 0, 0, rim));
    }
    send(0, v);
}

void line_quad(std::vector<gfx::Vertex>& v, double x1, double y1, double x2, double y2, double width, Rgba c1,
               Rgba c2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return;
    // The normal is scaled to half the width on each side; a zero-length line is dropped above,
    // because it has no direction.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    quad(v, vtx(x1 + nx, y1 + ny, 0, 0, c1), vtx(x2 + nx, y2 + ny, 0, 0, c2), vtx(x2 - nx, y2 - ny, 0, 0, c2),
         vtx(x1 - nx, y1 - ny, 0, 0, c1));
}

// left, top, w and h are in surface pixels and are divided by the surface size to get uvs; dw and
// dh are the drawn size.
void draw_surface_quad(int surface, double left, double top, double w, double h, double x, double y, double dw,
                       double dh, double rot, int colour, double alpha) {
    auto* r = gfx::gl_renderer();
    if (!r || !surface_exists(surface)) return;
    if (surface == surface_get_target()) return;  // a surface cannot be read while drawn into
    const unsigned tex = gfx::surface_gl_texture(surface);
    if (!tex) return;
    const double sw = surface_get_width(surface), sh = surface_get_height(surface);
    auto& v = scratch();
    emit_rect(v, Xform(x, y, rot), 0, 0, dw, dh, left / sw, top / sh, (left + w) / sw, (top + h) / sh,
              rgba(colour, alpha));
    send(tex, v);
}

}  // namespace

// Only the low 24 bits are kept, so the colour carries no alpha.
void draw_set_colour(int colour) { ds().colour = colour & 0xFFFFFF; }
int draw_get_colour() { return ds().colour; }
void draw_set_alpha(double alpha) { ds().alpha = alpha; }
double draw_get_alpha() { return ds().alpha; }
// Clamped to 4..64 and rounded down to a multiple of 4, so that the corners of a round rectangle
// get equal shares: 30 becomes 28 and 2 becomes 4.
void draw_set_circle_precision(int precision) {
    precision = std::clamp(precision, 4, 64);
    ds().precision = precision - precision % 4;
}
int draw_get_circle_precision() { return ds().precision; }
void gpu_set_blendenable(bool enabled) {
    // Recorded even when there is no renderer; the state is then still stored and applied whenever
    // a renderer exists.
    draw_record("gpu_set_blendenable", {enabled ? 1.0 : 0.0});
    ds().blend = enabled;
    apply_blend();
}
bool gpu_get_blendenable() { return ds().blend; }
void gpu_set_blendmode(int mode) {
    ds().blend_mode = std::clamp(mode, 0, 3);
    apply_blend();
}
int gpu_get_blendmode() { return ds().blend_mode; }
void gpu_set_texfilter(bool linear) {
    ds().linear = linear;
    if (auto* r = gfx::gl_renderer()) r->set_linear_filter(linear);
}
bool gpu_get_texfilter() { return ds().linear; }
void draw_set_instance_frame(double image_index) { ds().instance_frame = image_index; }

// Also turns linear filtering off on the renderer, since DrawState's default has it off.
void draw_reset_state() {
    ds() = DrawState{};
    apply_blend();
    if (auto* r = gfx::gl_renderer()) r->set_linear_filter(false);
}

void draw_clear(int colour) { draw_clear_alpha(colour, 1); }

// Alpha goes through rgba, so it is clamped to 0..1 like a vertex colour.
void draw_clear_alpha(int colour, double alpha) {
    draw_record("draw_clear_alpha", {static_cast<double>(colour), alpha});
    if (auto* r = gfx::gl_renderer()) {
        const Rgba c = rgba(colour, alpha);
        r->clear(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    }
}

// Drawn white, so the frame is untinted, at the current draw alpha.
void draw_sprite(int sprite, double sub_image, double x, double y) {
    draw_sprite_ext(sprite, sub_image, x, y, 1, 1, 0, c_white, ds().alpha);
}

void draw_sprite_ext(int sprite, double sub_image, double x, double y, double xscale, double yscale, double rot,
                     int colour, double alpha) {
    draw_record("draw_sprite_ext", {static_cast<double>(sprite), sub_image, x, y, xscale, yscale, rot,
                                    static_cast<double>(colour), alpha});
    // The call is recorded before the renderer check, so it is logged even when nothing can be
    // drawn.
    if (!gfx::gl_renderer()) return;
    const SpriteDef* d = sprite_get(sprite);
    if (!d || d->width <= 0 || d->height <= 0) return;
    const int frame = frame_for(sprite, sub_image);
    const unsigned tex = gfx::sprite_gl_texture(sprite, frame);
    const Rgba c = rgba(colour, alpha);
    const Xform t(x, y, rot);
    auto& v = scratch();
    // The origin is scaled with the sprite: an x origin of 16 at xscale 2 puts the left edge 32
    // pixels left of x.
    const double lx = -d->xorigin * xscale, ly = -d->yorigin * yscale;
    const NineSlice& ns = d->nine_slice;
    // Nine-slicing applies only when it is enabled and the scale is not exactly 1 by 1; otherwise
    // the whole frame maps to uvs 0..1.
    if (!ns.enabled || (xscale == 1 && yscale == 1)) {
        emit_rect(v, t, lx, ly, lx + d->width * xscale, ly + d->height * yscale, 0, 0, 1, 1, c);
    } else {
        double dx[4], sx[4], dy[4], sy[4];
        slice_axis(lx, d->width * xscale, d->width, ns.left, ns.right, dx, sx);
        slice_axis(ly, d->height * yscale, d->height, ns.top, ns.bottom, dy, sy);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Slices squeezed to zero size by slice_axis are skipped.
                if (dx[col] == dx[col + 1] || dy[row] == dy[row + 1]) continue;
                emit_rect(v, t, dx[col], dy[row], dx[col + 1], dy[row + 1], sx[col] / d->width,
                          sy[row] / d->height, sx[col + 1] / d->width, sy[row + 1] / d->height, c);
            }
    }
    send(tex, v);
}

void draw_sprite_part_ext(int sprite, double sub_image, double left, double top, double width, double height,
                          double x, double y, double xscale, double yscale, int colour, double alpha) {
    draw_record("draw_sprite_part_ext", {static_cast<double>(sprite), sub_image, left, top, width, height, x, y,
                                         xscale, yscale, static_cast<double>(colour), alpha});
    if (!gfx::gl_renderer()) return;
    const SpriteDef* d = sprite_get(sprite);
    if (!d || d->width <= 0 || d->height <= 0) return;
    // The source rectangle is cut to the frame; the cut-off part moves the drawn part as it would have been.
    double l = std::max(left, 0.0), tp = std::max(top, 0.0);
    const double r = std::min(left + width, static_cast<double>(d->width));
    const double b = std::min(top + height, static_cast<double>(d->height));
    if (r <= l || b <= tp) return;
    const unsigned tex = gfx::sprite_gl_texture(sprite, frame_for(sprite, sub_image));
    auto& v = scratch();
    const double ox = x + (l - left) * xscale, oy = y + (tp - top) * yscale;
    emit_rect(v, Xform(ox, oy, 0), 0, 0, (r - l) * xscale, (b - tp) * yscale, l / d->width, tp / d->height,
              r / d->width, b / d->height, rgba(colour, alpha));
    send(tex, v);
}

void draw_sprite_part(int sprite, double sub_image, double left, double top, double width, double height, double x,
                      double y) {
    draw_sprite_part_ext(sprite, sub_image, left, top, width, height, x, y, 1, 1, c_white, ds().alpha);
}

void draw_sprite_stretched_ext(int sprite, double sub_image, double x, double y, double width, double height,
                               int colour, double alpha) {
    const SpriteDef* d = sprite_get(sprite);
    if (!d || d->width <= 0 || d->height <= 0) return;
    // The origin is added back so the top-left corner lands on (x, y): a 16-wide sprite with
    // origin 8 stretched to 32 gives xs = 2, x + 16, and draw_sprite_ext then moves it 16 to the
    // left.
    const double xs = width / d->width, ys = height / d->height;
    draw_sprite_ext(sprite, sub_image, x + d->xorigin * xs, y + d->yorigin * ys, xs, ys, 0, colour, alpha);
}

void draw_sprite_stretched(int sprite, double sub_image, double x, double y, double width, double height) {
    draw_sprite_stretched_ext(sprite, sub_image, x, y, width, height, c_white, ds().alpha);
}

void draw_point(double x, double y) {
    draw_record("draw_point", {x, y});
    if (!gfx::gl_renderer()) return;
    auto& v = scratch();
    const Rgba c = rgba(ds().colour, ds().alpha);
    // One pixel, the square from (x, y) to (x + 1, y + 1).
    emit_rect(v, Xform(x, y, 0), 0, 0, 1, 1, 0, 0, 1, 1, c);
    send(0, v);
}

void draw_line(double x1, double y1, double x2, double y2) {
    draw_line_width_colour(x1, y1, x2, y2, 1, ds().colour, ds().colour);
}
void draw_line_colour(double x1, double y1, double x2, double y2, int colour1, int colour2) {
    draw_line_width_colour(x1, y1, x2, y2, 1, colour1, colour2);
}
void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    draw_line_width_colour(x1, y1, x2, y2, width, ds().colour, ds().colour);
}

void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, int colour1, int colour2) {
    draw_record("draw_line_width_colour", {x1, y1, x2, y2, width, static_cast<double>(colour1),
                                           static_cast<double>(colour2)});
    if (!gfx::gl_renderer()) return;
    auto& v = scratch();
    // Thin lines sit on pixel centres so a horizontal line fills one pixel row.
    const double o = width <= 1 ? 0.5 : 0.0;
    line_quad(v, x1 + o, y1 + o, x2 + o, y2 + o, width, rgba(colour1, ds().alpha), rgba(colour2, ds().alpha));
    send(0, v);
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    const int c = ds().colour;
    draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4,
                           bool outline) {
    draw_record("draw_rectangle_colour", {x1, y1, x2, y2, static_cast<double>(c1), static_cast<double>(c2),
                                          static_cast<double>(c3), static_cast<double>(c4), outline ? 1.0 : 0.0});
    if (!gfx::gl_renderer()) return;
    // Corners may come in either order. Both edges are inclusive, so the fill ends at x2 + 1: x1 =
    // 0 and x2 = 9 give 10 pixels. c1 to c4 colour the top-left, top-right, bottom-right and
    // bottom-left corners.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double a = ds().alpha;
    const Rgba k1 = rgba(c1, a), k2 = rgba(c2, a), k3 = rgba(c3, a), k4 = rgba(c4, a);
    auto& v = scratch();
    if (!outline) {
        quad(v, vtx(x1, y1, 0, 0, k1), vtx(x2 + 1, y1, 0, 0, k2), vtx(x2 + 1, y2 + 1, 0, 0, k3),
             vtx(x1, y2 + 1, 0, 0, k4));
    } else {
        // One-pixel border on the inclusive edges.
        quad(v, vtx(x1, y1, 0, 0, k1), vtx(x2 + 1, y1, 0, 0, k2), vtx(x2 + 1, y1 + 1, 0, 0, k2),
             vtx(x1, y1 + 1, 0, 0, k1));
        // The bottom row, then the left and right columns, which span only the pixels between the
        // top and bottom rows so no corner is drawn twice.
        quad(v, vtx(x1, y2, 0, 0, k4), vtx(x2 + 1, y2, 0, 0, k3), vtx(x2 + 1, y2 + 1, 0, 0, k3),
             vtx(x1, y2 + 1, 0, 0, k4));
        quad(v, vtx(x1, y1 + 1, 0, 0, k1), vtx(x1 + 1, y1 + 1, 0, 0, k1), vtx(x1 + 1, y2, 0, 0, k4),
             vtx(x1, y2, 0, 0, k4));
        quad(v, vtx(x2, y1 + 1, 0, 0, k2), vtx(x2 + 1, y1 + 1, 0, 0, k2), vtx(x2 + 1, y2, 0, 0, k3),
             vtx(x2, y2, 0, 0, k3));
    }
    send(0, v);
}

void draw_roundrect_colour_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, int colour1,
                               int colour2, bool outline) {
    draw_record("draw_roundrect_colour_ext", {x1, y1, x2, y2, xrad, yrad, static_cast<double>(colour1),
                                              static_cast<double>(colour2), outline ? 1.0 : 0.0});
    if (!gfx::gl_renderer()) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // Radii are taken as positive and limited to half the box, so the corner arcs never cross.
    const double rx = std::min(std::abs(xrad), (x2 - x1) / 2), ry = std::min(std::abs(yrad), (y2 - y1) / 2);
    // Each corner gets precision / 4 steps, so per_corner + 1 points. Corner 0 is bottom-right,
    // and the corners run bottom-left, top-left, top-right; the straight sides are the polygon
    // edges joining one arc's end to the next arc's start.
    const int per_corner = std::max(1, ds().precision / 4);
    std::vector<std::pair<double, double>> pts;
    const double cxs[4] = {x2 - rx, x1 + rx, x1 + rx, x2 - rx};
    const double cys[4] = {y2 - ry, y2 - ry, y1 + ry, y1 + ry};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= per_corner; ++i) {
            const double a = (corner + static_cast<double>(i) / per_corner) * kPi / 2;
            pts.emplace_back(cxs[corner] + rx * std::cos(a), cys[corner] + ry * std::sin(a));
        }
    // Filled from the box's centre, colour1 at the centre and colour2 at the rim.
    polygon(pts, (x1 + x2) / 2, (y1 + y2) / 2, rgba(colour1, ds().alpha), rgba(colour2, ds().alpha), outline);
}

void draw_roundrect_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline) {
    draw_roundrect_colour_ext(x1, y1, x2, y2, xrad, yrad, ds().colour, ds().colour, outline);
}

void draw_circle(double x, double y, double radius, bool outline) {
    draw_circle_colour(x, y, radius, ds().colour, ds().colour, outline);
}

void draw_circle_colour(double x, double y, double radius, int colour1, int colour2, bool outline) {
    draw_record("draw_circle_colour", {x, y, radius, static_cast<double>(colour1), static_cast<double>(colour2),
                                       outline ? 1.0 : 0.0});
    if (!gfx::gl_renderer()) return;
    std::vector<std::pair<double, double>> pts;
    ellipse_points(x, y, radius, radius, pts);
    polygon(pts, x, y, rgba(colour1, ds().alpha), rgba(colour2, ds().alpha), outline);
}

void draw_ellipse(double x1, double y1, double x2, double y2, bool outline) {
    draw_ellipse_colour(x1, y1, x2, y2, ds().colour, ds().colour, outline);
}

void draw_ellipse_colour(double x1, double y1, double x2, double y2, int colour1, int colour2, bool outline) {
    draw_record("draw_ellipse_colour", {x1, y1, x2, y2, static_cast<double>(colour1), static_cast<double>(colour2),
                                        outline ? 1.0 : 0.0});
    if (!gfx::gl_renderer()) return;
    std::vector<std::pair<double, double>> pts;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // Corners in either order give the same ellipse, since the radii are absolute.
    ellipse_points(cx, cy, std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2, pts);
    polygon(pts, cx, cy, rgba(colour1, ds().alpha), rgba(colour2, ds().alpha), outline);
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    const int c = ds().colour;
    draw_triangle_colour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, int c1, int c2, int c3,
                          bool outline) {
    draw_record("draw_triangle_colour", {x1, y1, x2, y2, x3, y3, static_cast<double>(c1), static_cast<double>(c2),
                                         static_cast<double>(c3), outline ? 1.0 : 0.0});
    if (!gfx::gl_renderer()) return;
    const double a = ds().alpha;
    auto& v = scratch();
    if (!outline) {
        v.push_back(vtx(x1, y1, 0, 0, rgba(c1, a)));
        v.push_back(vtx(x2, y2, 0, 0, rgba(c2, a)));
        v.push_back(vtx(x3, y3, 0, 0, rgba(c3, a)));
    } else {
        // Outlined triangles are three one-pixel lines on pixel centres, each blending from one
        // corner's colour to the next.
        line_quad(v, x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, 1, rgba(c1, a), rgba(c2, a));
        line_quad(v, x2 + 0.5, y2 + 0.5, x3 + 0.5, y3 + 0.5, 1, rgba(c2, a), rgba(c3, a));
        line_quad(v, x3 + 0.5, y3 + 0.5, x1 + 0.5, y1 + 0.5, 1, rgba(c3, a), rgba(c1, a));
    }
    send(0, v);
}

void draw_surface(int surface, double x, double y) {
    draw_surface_ext(surface, x, y, 1, 1, 0, c_white, ds().alpha);
}

void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot, int colour,
                      double alpha) {
    draw_record("draw_surface_ext", {static_cast<double>(surface), x, y, xscale, yscale, rot,
                                     static_cast<double>(colour), alpha});
    const double w = surface_get_width(surface), h = surface_get_height(surface);
    draw_surface_quad(surface, 0, 0, w, h, x, y, w * xscale, h * yscale, rot, colour, alpha);
}

void draw_surface_part_ext(int surface, double left, double top, double width, double height, double x, double y,
                           double xscale, double yscale, int colour, double alpha) {
    draw_record("draw_surface_part_ext", {static_cast<double>(surface), left, top, width, height, x, y, xscale,
                                          yscale, static_cast<double>(colour), alpha});
    const double sw = surface_get_width(surface), sh = surface_get_height(surface);
    const double l = std::max(left, 0.0), t = std::max(top, 0.0);
    // Clipped to the surface the same way draw_sprite_part_ext clips to the frame.
    const double r = std::min(left + width, sw), b = std::min(top + height, sh);
    if (r <= l || b <= t) return;
    draw_surface_quad(surface, l, t, r - l, b - t, x + (l - left) * xscale, y + (t - top) * yscale,
                      (r - l) * xscale, (b - t) * yscale, 0, colour, alpha);
}

void draw_surface_stretched_ext(int surface, double x, double y, double width, double height, int colour,
                                double alpha) {
    draw_record("draw_surface_stretched_ext", {static_cast<double>(surface), x, y, width, height,
                                               static_cast<double>(colour), alpha});
    draw_surface_quad(surface, 0, 0, surface_get_width(surface), surface_get_height(surface), x, y, width, height,
                      0, colour, alpha);
}

}  // namespace engine

namespace engine::gfx {
// Without a renderer the triangles are dropped.
void submit_triangles(unsigned texture, const Vertex* vertices, unsigned count) {
    if (auto* r = gl_renderer()) r->draw_triangles(texture, vertices, count);
}
}  // namespace engine::gfx
