// The text kit: text elements with inline markup, laid out once and drawn many times.
// Markup: "[#rrggbb]" colour (web order), "[/c]" back to the starting colour, "[/]" back to the starting
// format, "[c_red]" and the other named colours, "[pin_left]"/"[pin_center]"/"[pin_right]" line alignment
// within the wrap width (or the element's width), "[slant]"/"[/slant]" synthetic italic, "[FontName]" any font
// the kit knows, "[[" a literal "[", "\n" a line break. Any other tag is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextElement {
public:
    explicit TextElement(std::string text);

    TextElement& starting_format(std::string_view font_name, int colour);
    // h: 0 left, 1 centre, 2 right; v: 0 top, 1 middle, 2 bottom; relative to the draw point.
    TextElement& align(int halign, int valign);
    // Word wrap at `width` pixels (< 0: none).
    TextElement& wrap(double width);
    TextElement& padding(double left, double top, double right, double bottom);
    // Multiplies every colour, and the alpha, of later draws.
    TextElement& blend(int colour, double alpha);
    TextElement& transform(double xscale, double yscale, double angle);

    const std::string& text() const { return text_; }
    // The starting colour, and the blend colour and alpha that later draws use.
    int starting_colour() const { return colour_; }
    int blend_colour() const { return blend_; }
    double blend_alpha() const { return alpha_; }
    // Laid-out size, padding included.
    double get_width();
    double get_height();
    // Bounds when drawn at (x, y), alignment and padding included.
    double get_left(double x);
    double get_top(double y);
    double get_right(double x);
    double get_bottom(double y);
    void draw(double x, double y);

    // Number of laid-out lines (after wrapping).
    int line_count();

private:
    struct Glyph {
        char32_t ch;
        void* face;  // text::FontFace*
        int colour;
        bool slant;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        int pin = 0;  // 0 left, 1 centre, 2 right
        double width = 0;
        double height = 0;
    };
    void layout();
    // Where a laid-out line begins, relative to the draw point.
    double line_start(const Line& line);
    double block_width();
    double origin_x();
    double origin_y();

    std::string text_;
    std::string font_;
    int colour_ = 0xFFFFFF;
    int halign_ = 0, valign_ = 0;
    double wrap_ = -1;
    double pad_[4] = {0, 0, 0, 0};
    int blend_ = 0xFFFFFF;
    double alpha_ = 1;
    double xscale_ = 1, yscale_ = 1, angle_ = 0;
    bool dirty_ = true;
    std::vector<Line> lines_;
    double width_ = 0, height_ = 0;
};

// Told the text and the bounds of the glyph lines of every element drawn while it is set, in any mode (tests check
// that texts stay inside their boxes); an empty function stops it.
using TextBoundsObserver = std::function<void(const std::string& text, double left, double top, double right,
                                              double bottom)>;
void text_bounds_observer_set(TextBoundsObserver observer);

// An element for the text, cached by the text and the unique id.
std::shared_ptr<TextElement> scribble(std::string_view text, std::string_view unique_id = {});
// The text with every markup tag removed ("[[" kept as "[").
std::string scribble_strip_markup(std::string_view text);
// Makes a new font from a known one whose glyphs are drawn through `shader` (6: the outline baker, whose
// u_vOutlineColor gives the outline colour) with the given padding round every glyph. Other shaders bake a
// plain copy. The empty border adds transparent room round each glyph image, the separation change is added to
// every advance, smooth filters the glyphs linearly, and the surface size (up to 1024 used) is the side of each
// glyph page: glyphs are baked as they are first drawn, into as many pages as needed, so a bake never runs out
// of room. False (with a message) when the source font is unknown, the new name is the source's, or the
// surface size is below 1.
bool scribble_font_bake_shader(std::string_view source, std::string_view name, int shader, int empty_border,
                               int left_pad, int top_pad, int right_pad, int bottom_pad, int separation_change,
                               bool smooth, double surface_size = 2048);
// Records the four faces of a style family with every named font that is known; "" leaves a face empty.
void scribble_font_set_style_family(std::string_view regular, std::string_view bold, std::string_view italic,
                                    std::string_view bold_italic);
// The family face for a font and a style (0 regular, 1 bold, 2 italic, 3 bold-italic); "" when none.
std::string scribble_font_style_face(std::string_view font, int style);

}  // namespace engine
