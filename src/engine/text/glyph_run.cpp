/*
 * Turns a run of one face into textured quads: each glyph rectangle is sheared for slant, coloured
 * bilinearly from the block's corner colours, scaled and rotated by the placement, and submitted
 * as two triangles. Pen advance and kerning accumulate whether or not GL is present, so the
 * returned width is the same headless.
 */
#include "engine/text/glyph_run.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"

namespace engine::text {
namespace {

// Linear blend rounded to the nearest integer.
uint8_t mix(int a, int b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

gfx::Vertex colour_at(double lx, double ly, const RunColours& c, const RunPlacement& p, double cs, double sn,
                      float u, float v) {
    // Position as a fraction of the colour block, clamped to 0..1; a zero or negative width or
    // height divides by 1 instead.
    const double fx = std::clamp((lx - c.left) / (c.width > 0 ? c.width : 1), 0.0, 1.0);
    const double fy = std::clamp((ly - c.top) / (c.height > 0 ? c.height : 1), 0.0, 1.0);
    auto channel = [&](int shift) {
        // The top edge blends c1 to c2 and the bottom c4 to c3 across, then fy blends top to
        // bottom; halfway along the top between red and blue each channel is the 0.5 mix.
        const int top = mix((c.c1 >> shift) & 255, (c.c2 >> shift) & 255, fx);
        const int bottom = mix((c.c4 >> shift) & 255, (c.c3 >> shift) & 255, fx);
        return mix(top, bottom, fy);
    };
    // Scale applies before rotation; with y growing downward a positive angle turns the text
    // counterclockwise on screen.
    const double sx = lx * p.xscale, sy = ly * p.yscale;
    gfx::Vertex out;
    out.x = static_cast<float>(p.ox + sx * cs + sy * sn);
    out.y = static_cast<float>(p.oy - sx * sn + sy * cs);
    out.u = u;
    out.v = v;
    out.r = channel(0);
    out.g = channel(8);
    out.b = channel(16);
    out.a = static_cast<uint8_t>(std::lround(std::clamp(c.alpha, 0.0, 1.0) * 255));
    return out;
}

}  // namespace

double draw_run(FontFace& face, std::u32string_view text, double x, double y, const RunPlacement& place,
                const RunColours& colours, bool slant) {
    auto* r = gfx::gl_renderer();
    double pen = x;
    const double rad = place.angle * 3.14159265358979323846 / 180.0;
    // An angle of 0 skips trigonometry so the unrotated case uses exact 1 and 0.
    const double cs = place.angle == 0 ? 1 : std::cos(rad), sn = place.angle == 0 ? 0 : std::sin(rad);
    const double shear = slant ? 0.2 : 0.0;
    // Scratch buffer reused across glyphs and calls to avoid allocating per quad.
    static std::vector<gfx::Vertex> v;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t ch = text[i];
        if (r) {
            const Glyph& g = face.glyph(ch);
            if (g.texture) {
                const double x0 = pen + g.x, y0 = y + g.y, x1 = x0 + g.width, y1 = y0 + g.height;
                // Lean grows with distance above a baseline line_height below y: with line height
                // 20 and shear 0.2, an edge at y leans 4 pixels and one at y+20 leans none.
                const double lean0 = shear * (face.line_height() - (y0 - y)), lean1 = shear * (face.line_height() - (y1 - y));
                v.clear();
                const gfx::Vertex a = colour_at(x0 + lean0, y0, colours, place, cs, sn, g.u0, g.v0);
                const gfx::Vertex b = colour_at(x1 + lean0, y0, colours, place, cs, sn, g.u1, g.v0);
                const gfx::Vertex c = colour_at(x1 + lean1, y1, colours, place, cs, sn, g.u1, g.v1);
                const gfx::Vertex d = colour_at(x0 + lean1, y1, colours, place, cs, sn, g.u0, g.v1);
                // Corners run clockwise from top-left, so the two triangles a-b-d and b-c-d cover
                // the quad.
                v.insert(v.end(), {a, b, d, b, c, d});
                gfx::submit_triangles(g.texture, v.data(), static_cast<unsigned>(v.size()));
            }
        }
        // The pen moves even for glyphs with no texture, such as spaces.
        pen += face.advance(ch);
        if (i + 1 < text.size()) pen += face.kerning(ch, text[i + 1]);
    }
    return pen - x;
}

}  // namespace engine::text
