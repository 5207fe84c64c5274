// Fonts by asset index and by name, the text draw state, and plain text drawing and measuring. Metrics come
// from the font files (FreeType), so measuring works headless.
#pragma once

#include <string>
#include <string_view>

namespace engine {

constexpr int fa_left = 0;
constexpr int fa_center = 1;
constexpr int fa_right = 2;
constexpr int fa_top = 0;
constexpr int fa_middle = 1;
constexpr int fa_bottom = 2;

struct FontSpec {
    std::string name;
    std::string file;  // TrueType file
    int size = 12;     // pixels per em
};

// Loads a font at `index` (index < 0: next free). Returns the index, or -1 with the reason on stderr.
int font_register(int index, const FontSpec& spec);
bool font_exists(int font);
std::string font_get_name(int font);
int font_get_size(int font);
// Asset index of the font with that name, -1 when none (baked fonts have no asset index).
int font_find(std::string_view name);
// Whether the text kit can draw with a font of that name (asset fonts and baked ones).
bool font_name_known(std::string_view name);
void fonts_clear();

// -1 selects the default font.
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(int halign);
int draw_get_halign();
void draw_set_valign(int valign);
int draw_get_valign();

// Width of the widest line and height of all lines ("\n" breaks lines; "" is one line high).
double string_width(std::string_view text);
double string_height(std::string_view text);
// As above, wrapped at `width` pixels (width < 0: no wrap), lines `sep` apart (sep < 0: the font's height).
double string_width_ext(std::string_view text, double sep, double width);
double string_height_ext(std::string_view text, double sep, double width);

void draw_text(double x, double y, std::string_view text);
void draw_text_colour(double x, double y, std::string_view text, int c1, int c2, int c3, int c4, double alpha);
inline void draw_text_color(double x, double y, std::string_view text, int c1, int c2, int c3, int c4,
                            double alpha) {
    draw_text_colour(x, y, text, c1, c2, c3, c4, alpha);
}
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle);

}  // namespace engine
