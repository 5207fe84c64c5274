// Shared drawing helpers: the outline and flat-colour shader setters, shapes drawn with a given colour and alpha,
// sprites stretched over a rectangle (nine-slice frames) and sprites with a flat-colour outline. They draw into
// whatever target is current, in the coordinates of the caller's event. Colours are 0xBBGGRR values.
#pragma once

namespace qm {

// Asset indices the helpers use.
inline constexpr int sh_outline_outer = 1;
inline constexpr int sh_outline_inner = 5;
inline constexpr int sh_flat_colour = 7;
inline constexpr int spr_pixel = 60;  // one white pixel, origin at its top-left corner

// The shader setters leave their shader set; the caller draws, then calls shader_reset.
// Outer outline around the sprite's shape of the given texture.
void set_outer_outline_color_shader(int texture, int colour);
// Inner outline along the shape, limited to the texture's region; only the outline when only_outline is true.
void set_inner_outline_color_shader(int texture, int colour, bool only_outline = false);
// Every covered pixel in the colour.
void set_color_shader(int colour);

// A flat dark grey ellipse under a point, twice as wide as high, at alpha 0.33.
void render_shadow(double x, double y, double radius);
// A band `width` wide from (x1, y1) towards (x2, y2), on the side a quarter turn clockwise of the direction
// (below a segment that points towards growing x).
void render_line(double x1, double y1, double x2, double y2, double width, int colour, double alpha);
void render_circle(double x, double y, double radius, int colour, double alpha, bool outline);
void render_ellipse(double x1, double y1, double x2, double y2, int colour, double alpha, bool outline);
// Filled: exactly x1..x2 by y1..y2 (x2 - x1 by y2 - y1 pixels). Outlined: the platform's rectangle outline.
void render_rectangle(double x1, double y1, double x2, double y2, int colour, double alpha, bool outline);
// The sprite scaled so that it spans the rectangle, its origin placed at (x1, y1); nine-slice borders are the
// sprite's own.
void draw_nine_slice(int sprite, double frame, double x1, double y1, double x2, double y2, double rotation,
                     int colour, double alpha);
// The sprite over its silhouette in the outline colour, shifted by the width in the four axis directions.
void draw_sprite_outlined(int sprite, double frame, double x, double y, double xscale, double yscale,
                          double rotation, int colour, double alpha, int outline_colour, double outline_width);

}  // namespace qm
