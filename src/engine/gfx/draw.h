// The drawing functions: draw state, sprites, shapes and surfaces, into the current draw target. Colours are
// 0xBBGGRR integers (red in the low byte), alphas 0..1, angles in degrees counter-clockwise on screen, y down.
// Headless, every call is accepted and draws nothing (it is still recorded when recording is on).
#pragma once

namespace engine {

constexpr int c_white = 0xFFFFFF;
constexpr int c_black = 0x000000;
constexpr int bm_normal = 0;
constexpr int bm_add = 1;
constexpr int bm_max = 2;
constexpr int bm_subtract = 3;

void draw_set_colour(int colour);
int draw_get_colour();
inline void draw_set_color(int colour) { draw_set_colour(colour); }
inline int draw_get_color() { return draw_get_colour(); }
void draw_set_alpha(double alpha);
double draw_get_alpha();
// Segments of a full circle or ellipse (4 to 64, a multiple of 4 as the platform rounds it; 24 at start).
void draw_set_circle_precision(int precision);
int draw_get_circle_precision();
// Off: drawn pixels replace the target's, alpha included.
void gpu_set_blendenable(bool enabled);
bool gpu_get_blendenable();
void gpu_set_blendmode(int mode);
int gpu_get_blendmode();
// Linear texture filtering (off: nearest, the default).
void gpu_set_texfilter(bool linear);
bool gpu_get_texfilter();
// The frame used by a draw with a negative sub-image: the drawing instance's image_index.
void draw_set_instance_frame(double image_index);
// Puts every draw setting back to its start value.
void draw_reset_state();

void draw_clear(int colour);
void draw_clear_alpha(int colour, double alpha);

void draw_sprite(int sprite, double sub_image, double x, double y);
// Drawn around the sprite's origin; a sprite with nine-slice borders keeps its borders unscaled.
void draw_sprite_ext(int sprite, double sub_image, double x, double y, double xscale, double yscale, double rot,
                     int colour, double alpha);
// A rectangle of the frame (fractional allowed) with its top-left at (x, y); the origin is ignored.
void draw_sprite_part_ext(int sprite, double sub_image, double left, double top, double width, double height,
                          double x, double y, double xscale, double yscale, int colour, double alpha);
void draw_sprite_part(int sprite, double sub_image, double left, double top, double width, double height, double x,
                      double y);
// The frame stretched over (x, y, width, height), origin ignored (nine-slice honoured).
void draw_sprite_stretched_ext(int sprite, double sub_image, double x, double y, double width, double height,
                               int colour, double alpha);
void draw_sprite_stretched(int sprite, double sub_image, double x, double y, double width, double height);

void draw_point(double x, double y);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_colour(double x1, double y1, double x2, double y2, int colour1, int colour2);
// A quad `width` wide centred on the segment, without caps.
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, int colour1, int colour2);
// Corners inclusive: a filled rectangle covers x1..x2 and y1..y2 including both ends.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
// Colours of the top-left, top-right, bottom-right and bottom-left corners.
void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4,
                           bool outline);
void draw_roundrect_colour_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, int colour1,
                               int colour2, bool outline);
void draw_roundrect_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline);
void draw_circle(double x, double y, double radius, bool outline);
// colour1 at the centre, colour2 at the rim.
void draw_circle_colour(double x, double y, double radius, int colour1, int colour2, bool outline);
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline);
void draw_ellipse_colour(double x1, double y1, double x2, double y2, int colour1, int colour2, bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, int c1, int c2, int c3,
                          bool outline);

void draw_surface(int surface, double x, double y);
void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot, int colour,
                      double alpha);
void draw_surface_part_ext(int surface, double left, double top, double width, double height, double x, double y,
                           double xscale, double yscale, int colour, double alpha);
void draw_surface_stretched_ext(int surface, double x, double y, double width, double height, int colour,
                                double alpha);

// Colour helpers for the 0xBBGGRR encoding.
constexpr int colour_make_rgb(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
constexpr int colour_red(int colour) { return colour & 255; }
constexpr int colour_green(int colour) { return (colour >> 8) & 255; }
constexpr int colour_blue(int colour) { return (colour >> 16) & 255; }

}  // namespace engine

namespace engine::gfx {
struct Vertex;
// Sends triangles to the renderer with texture `texture` (0 = plain colour); no-op headless.
void submit_triangles(unsigned texture, const Vertex* vertices, unsigned count);
}  // namespace engine::gfx
