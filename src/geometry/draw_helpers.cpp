/*
 * Sets up the outline and flat-colour shaders and draws lines, shapes and sprites through the
 * engine's draw calls. The shader setters look up their uniform handles once, in function-local
 * statics, then make their shader current and fill its uniforms, leaving it set for the caller's
 * draws. Shapes drawn through the platform's alpha-less calls are wrapped in an AlphaScope, which
 * swaps the draw alpha in for one call and restores it when the scope ends. The pixel-sprite paths
 * pass alpha straight to draw_sprite_ext instead.
 */
#include "geometry/draw_helpers.h"

#include <array>

#include "engine/gfx/draw.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/maths.h"

namespace qm {

namespace {

// Each channel comes back as 0..255 and is scaled to the 0..1 range the shader uniforms take, so
// 255 gives 1.0 and 51 gives 0.2.
double red(int colour) { return static_cast<double>(engine::colour_get_red(colour)) / 255; }
double green(int colour) { return static_cast<double>(engine::colour_get_green(colour)) / 255; }
double blue(int colour) { return static_cast<double>(engine::colour_get_blue(colour)) / 255; }

// Puts the draw alpha back when the scope ends.
class AlphaScope {
public:
    // Saves the current draw alpha before setting the new one, so the destructor can put it back
    // when the scope ends. Copying is deleted so that only one object restores the saved value.
    explicit AlphaScope(double alpha) : saved_(engine::draw_get_alpha()) { engine::draw_set_alpha(alpha); }
    ~AlphaScope() { engine::draw_set_alpha(saved_); }
    AlphaScope(const AlphaScope&) = delete;
    AlphaScope& operator=(const AlphaScope&) = delete;

private:
    double saved_;
};

}  // namespace

// Both handles are statics, so the lookups run on the first call only. The texel size belongs to
// this texture, so it is sent again on every call.
void set_outer_outline_color_shader(int texture, int colour) {
    // Looked up once, on the first call, and kept for the run.
    static const int u_texelSize = engine::shader_get_uniform(sh_outline_outer, "u_texelSize");
    static const int u_color = engine::shader_get_uniform(sh_outline_outer, "u_color");
    engine::shader_set(sh_outline_outer);
    engine::shader_set_uniform_f(u_texelSize,
                                 {engine::texture_get_texel_width(texture), engine::texture_get_texel_height(texture)});
    engine::shader_set_uniform_f(u_color, {red(colour), green(colour), blue(colour)});
}

void set_inner_outline_color_shader(int texture, int colour, bool only_outline) {
    struct Handles {
        int texel_size, uv_top_left, uv_bottom_right, color, only_outline;
    };
    // All five handles are fetched together into one static struct, so the lookups happen once, on
    // the first call.
    static const Handles h{engine::shader_get_uniform(sh_outline_inner, "u_texelSize"),
                           engine::shader_get_uniform(sh_outline_inner, "u_textureUvTopLeft"),
                           engine::shader_get_uniform(sh_outline_inner, "u_textureUvBottomRight"),
                           engine::shader_get_uniform(sh_outline_inner, "u_color"),
                           engine::shader_get_uniform(sh_outline_inner, "u_onlyOutline")};
    engine::shader_set(sh_outline_inner);
    engine::shader_set_uniform_f(h.texel_size,
                                 {engine::texture_get_texel_width(texture), engine::texture_get_texel_height(texture)});
    // The four UVs are passed as left and top, then right and bottom, so the shader knows the
    // texture's region and can keep the outline inside it.
    const std::array<double, 4> uvs = engine::texture_get_uvs(texture);
    engine::shader_set_uniform_f(h.uv_top_left, {uvs[0], uvs[1]});
    engine::shader_set_uniform_f(h.uv_bottom_right, {uvs[2], uvs[3]});
    engine::shader_set_uniform_f(h.color, {red(colour), green(colour), blue(colour)});
    // The flag goes as an integer uniform, 1 or 0.
    engine::shader_set_uniform_i(h.only_outline, only_outline ? 1 : 0);
}

void set_color_shader(int colour) {
    static const int u_color = engine::shader_get_uniform(sh_flat_colour, "u_color");
    engine::shader_set(sh_flat_colour);
    engine::shader_set_uniform_i(u_color, colour);
}

// An ellipse 2*radius wide and radius high, centred on (x, y). Radius 10 spans x-10..x+10 and
// y-5..y+5. Alpha 0.33 holds only for this draw.
void render_shadow(double x, double y, double radius) {
    AlphaScope alpha(0.33);
    engine::draw_ellipse_colour(x - radius, y - radius / 2, x + radius, y + radius / 2, 0x222222, 0x222222, false);
}

// Stretches the one-pixel sprite to length by width and rotates it by the direction. The sprite's
// origin is its top-left corner, so (x1, y1) is a corner of the band rather than the middle of its
// short side.
void render_line(double x1, double y1, double x2, double y2, double width, int colour, double alpha) {
    const double length = engine::point_distance(x1, y1, x2, y2);
    const double direction = engine::point_direction(x1, y1, x2, y2);
    engine::draw_sprite_ext(spr_pixel, 0, x1, y1, length, width, direction, colour, alpha);
}

void render_circle(double x, double y, double radius, int colour, double alpha, bool outline) {
    AlphaScope scope(alpha);
    engine::draw_circle_colour(x, y, radius, colour, colour, outline);
}

void render_ellipse(double x1, double y1, double x2, double y2, int colour, double alpha, bool outline) {
    AlphaScope scope(alpha);
    engine::draw_ellipse_colour(x1, y1, x2, y2, colour, colour, outline);
}

void render_rectangle(double x1, double y1, double x2, double y2, int colour, double alpha, bool outline) {
    if (!outline) {
        // The unit pixel stretched: exactly the rectangle, and the draw alpha is left alone.
        engine::draw_sprite_ext(spr_pixel, 0, x1, y1, x2 - x1, y2 - y1, 0, colour, alpha);
        return;
    }
    // The platform's rectangle call takes no alpha, so the alpha is set for the scope instead.
    AlphaScope scope(alpha);
    engine::draw_rectangle_colour(x1, y1, x2, y2, colour, colour, colour, colour, true);
}

// Each scale is the target size over the sprite size. A 32-pixel-wide sprite over a 96-pixel span
// gets xscale 3.
void draw_nine_slice(int sprite, double frame, double x1, double y1, double x2, double y2, double rotation,
                     int colour, double alpha) {
    const double xscale = (x2 - x1) / engine::sprite_get_width(sprite);
    const double yscale = (y2 - y1) / engine::sprite_get_height(sprite);
    engine::draw_sprite_ext(sprite, frame, x1, y1, xscale, yscale, rotation, colour, alpha);
}

// Four offset copies are drawn with the flat-colour shader set, which makes the silhouette in
// outline_colour. The shader is reset before the last draw, so the sprite itself appears on top in
// its own colours.
void draw_sprite_outlined(int sprite, double frame, double x, double y, double xscale, double yscale,
                          double rotation, int colour, double alpha, int outline_colour, double outline_width) {
    set_color_shader(outline_colour);
    const double w = outline_width;
    const std::array<std::array<double, 2>, 4> offsets{{{x - w, y}, {x + w, y}, {x, y - w}, {x, y + w}}};
    for (const auto& [ox, oy] : offsets)
        engine::draw_sprite_ext(sprite, frame, ox, oy, xscale, yscale, rotation, colour, alpha);
    engine::shader_reset();
    engine::draw_sprite_ext(sprite, frame, x, y, xscale, yscale, rotation, colour, alpha);
}

}  // namespace qm
