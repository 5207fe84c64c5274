/*
 * Implements text elements: markup is parsed once into lines of styled glyphs, wrapped at spaces
 * and measured, and the result is reused until the font, starting colour or wrap width changes.
 * Alignment, padding, blend and transform are applied only when measuring bounds or drawing, so
 * changing them never lays the text out again. draw splits each line into runs of one face, colour
 * and slant and passes them to draw_run. The file also keeps a bounded element cache keyed by text
 * and id, a markup stripper, font baking that maps bake-shader arguments onto BakeSettings, and a
 * table of style families.
 */
#include "engine/text/text_element.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/gfx/graphics.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/shader.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_run.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

struct NamedColour {
    const char* name;
    int bgr;
};

// Named colours in the platform's 0xBBGGRR form.
constexpr NamedColour kColours[] = {
    {"c_aqua", 0xFFFF00},   {"c_black", 0x000000},  {"c_blue", 0xFF0000},   {"c_dkgray", 0x404040},
    {"c_dkgrey", 0x404040}, {"c_fuchsia", 0xFF00FF}, {"c_gray", 0x808080},  {"c_grey", 0x808080},
    {"c_green", 0x008000},  {"c_lime", 0x00FF00},   {"c_ltgray", 0xC0C0C0}, {"c_ltgrey", 0xC0C0C0},
    {"c_maroon", 0x000080}, {"c_navy", 0x800000},   {"c_olive", 0x008080},  {"c_orange", 0x40A0FF},
    {"c_purple", 0x800080}, {"c_red", 0x0000FF},    {"c_silver", 0xC0C0C0}, {"c_teal", 0x808000},
    {"c_white", 0xFFFFFF},  {"c_yellow", 0x00FFFF}, {"DullLightBrown", 0x808090},
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" to 0xBBGGRR; -1 when it is not one.
int web_colour(std::string_view tag) {
    // "#ff8000" gives r=255, g=128, b=0 and returns 0x0080FF; any other length or a non-hex digit
    // gives -1.
    if (tag.size() != 7 || tag[0] != '#') return -1;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hex_digit(tag[i + 1])) < 0) return -1;
    const int r = v[0] * 16 + v[1], g = v[2] * 16 + v[3], b = v[4] * 16 + v[5];
    return r | (g << 8) | (b << 16);
}

int multiply(int a, int b) {
    // Per-channel product with rounding: 0x808080 times 0xFFFFFF stays 0x808080, and a channel
    // times 0 is 0.
    auto ch = [&](int s) { return (((a >> s) & 255) * ((b >> s) & 255) + 127) / 255; };
    return ch(0) | (ch(8) << 8) | (ch(16) << 16);
}

struct Family {
    // Slots in the order regular, bold, italic, bold-italic, matching the style argument of
    // scribble_font_style_face.
    std::array<std::string, 4> faces;
};

std::map<std::string, Family, std::less<>>& families() {
    static std::map<std::string, Family, std::less<>> f;
    return f;
}

text::FontFace* face_named(std::string_view name) {
    // Unknown names fall back to the default face with one warning per distinct name; an empty
    // name falls back silently.
    if (auto* f = text::face_by_name(name)) return f;
    static std::map<std::string, bool, std::less<>> warned;
    if (!name.empty() && !warned[std::string(name)]) {
        warned[std::string(name)] = true;
        std::fprintf(stderr, "text: font \"%.*s\" is not known; using the default font\n",
                     static_cast<int>(name.size()), name.data());
    }
    return text::face_by_index(-1);
}

}  // namespace

TextElement::TextElement(std::string text) : text_(std::move(text)) {}

TextElement& TextElement::starting_format(std::string_view font_name, int colour) {
    // Only a font or colour change invalidates the layout; the stored colour keeps only its low 24
    // bits.
    if (font_ != font_name || colour_ != colour) dirty_ = true;
    font_ = font_name;
    colour_ = colour & 0xFFFFFF;
    return *this;
}
TextElement& TextElement::align(int halign, int valign) {
    // Alignment, padding, blend and transform do not mark the layout dirty because layout never
    // reads them.
    halign_ = halign;
    valign_ = valign;
    return *this;
}
TextElement& TextElement::wrap(double width) {
    if (width != wrap_) dirty_ = true;
    wrap_ = width;
    return *this;
}
TextElement& TextElement::padding(double l, double t, double r, double b) {
    pad_[0] = l;
    pad_[1] = t;
    pad_[2] = r;
    pad_[3] = b;
    return *this;
}
TextElement& TextElement::blend(int colour, double alpha) {
    blend_ = colour & 0xFFFFFF;
    alpha_ = alpha;
    return *this;
}
TextElement& TextElement::transform(double xscale, double yscale, double angle) {
    xscale_ = xscale;
    yscale_ = yscale;
    angle_ = angle;
    return *this;
}

void TextElement::layout() {
    // Two passes: the first walks the markup tracking the current face, colour, slant and pin,
    // splitting lines at breaks; the second measures each line and, when wrapping, cuts it at
    // spaces.
    if (!dirty_) return;
    dirty_ = false;
    lines_.clear();
    text::FontFace* start_face = face_named(font_);
    // Parse the markup into styled glyphs with hard line breaks.
    std::vector<Line> hard(1);
    text::FontFace* face = start_face;
    int colour = colour_;
    bool slant = false;
    int pin = 0;
    const std::u32string all = text::utf8_decode(text_);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char32_t c = all[i];
        if (c == U'[') {
            // "[[" is a literal bracket and skips both characters.
            if (i + 1 < all.size() && all[i + 1] == U'[') {
                hard.back().glyphs.push_back({U'[', face, colour, slant});
                ++i;
                continue;
            }
            const std::size_t close = all.find(U']', i + 1);
            // Without a closing bracket the "[" is kept as text and parsing goes on after it.
            if (close == std::u32string::npos) {  // an unclosed bracket is text
                hard.back().glyphs.push_back({c, face, colour, slant});
                continue;
            }
            const std::string tag = text::utf8_encode(std::u32string_view(all).substr(i + 1, close - i - 1));
            i = close;
            if (tag == "/c" || tag == "/colour" || tag == "/color") {
                colour = colour_;
            } else if (tag == "/") {
                colour = colour_;
                face = start_face;
                slant = false;
            } else if (tag == "pin_left" || tag == "fa_left") {
                pin = 0;
            } else if (tag == "pin_center" || tag == "pin_centre" || tag == "fa_center") {
                pin = 1;
            } else if (tag == "pin_right" || tag == "fa_right") {
                pin = 2;
            } else if (tag == "slant") {
                slant = true;
            } else if (tag == "/slant") {
                slant = false;
            } else if (tag == "/font" || tag == "/f") {
                face = start_face;
            } else if (int web = web_colour(tag); web >= 0) {
                colour = web;
            } else {
                bool named = false;
                // Named colours are checked before fonts, so a tag matching a colour name never
                // selects a font; a tag that is neither is dropped with no effect.
                for (const auto& nc : kColours)
                    if (tag == nc.name) {
                        colour = nc.bgr;
                        named = true;
                    }
                if (!named)
                    if (auto* f = text::face_by_name(tag)) face = f;
                // anything else: dropped
            }
            // Every tag and glyph rewrites the current line's pin, so a pin tag anywhere on a
            // line, even at its end, aligns the whole line and the lines after it.
            hard.back().pin = pin;
            continue;
        }
        // CRLF counts as one break; a lone CR or LF each start a new line.
        if (c == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') continue;
        if (c == U'\n' || c == U'\r') {
            hard.push_back({});
            hard.back().pin = pin;
            continue;
        }
        hard.back().glyphs.push_back({c, face, colour, slant});
        hard.back().pin = pin;
    }
    // Measure, and break long lines at spaces when wrapping.
    auto measure = [&](Line& l) {
        // An empty line still has the starting face's height; a line grows to its tallest face,
        // and kerning is added only between neighbours of the same face.
        l.width = 0;
        l.height = start_face ? start_face->line_height() : 0;
        for (std::size_t k = 0; k < l.glyphs.size(); ++k) {
            auto* f = static_cast<text::FontFace*>(l.glyphs[k].face);
            if (!f) continue;
            l.width += f->advance(l.glyphs[k].ch);
            if (k + 1 < l.glyphs.size() && l.glyphs[k + 1].face == f) l.width += f->kerning(l.glyphs[k].ch, l.glyphs[k + 1].ch);
            l.height = std::max(l.height, f->line_height());
        }
    };
    for (Line& l : hard) {
        measure(l);
        // A negative wrap disables wrapping. Each pass takes the last space past the first glyph
        // whose preceding width is within the wrap; with wrap 50 and 10-pixel glyphs, "aa bb cc"
        // (width 80) cuts at the space at index 5 (w=50), giving "aa bb" and "cc", the space
        // dropped.
        while (wrap_ >= 0 && l.width > wrap_) {
            std::size_t cut = std::string::npos;
            double w = 0;
            for (std::size_t k = 0; k < l.glyphs.size(); ++k) {
                auto* f = static_cast<text::FontFace*>(l.glyphs[k].face);
                if (l.glyphs[k].ch == U' ' && k > 0 && w <= wrap_) cut = k;
                w += f ? f->advance(l.glyphs[k].ch) : 0;
            }
            // With no usable space the line is kept wider than the wrap width.
            if (cut == std::string::npos) break;
            Line head;
            head.pin = l.pin;
            head.glyphs.assign(l.glyphs.begin(), l.glyphs.begin() + cut);
            measure(head);
            lines_.push_back(std::move(head));
            l.glyphs.erase(l.glyphs.begin(), l.glyphs.begin() + cut + 1);
            measure(l);
        }
        lines_.push_back(std::move(l));
    }
    width_ = 0;
    height_ = 0;
    // The block is as wide as its widest line and as tall as all line heights summed, padding
    // excluded.
    for (const Line& l : lines_) {
        width_ = std::max(width_, l.width);
        height_ += l.height;
    }
}

int TextElement::line_count() {
    layout();
    return static_cast<int>(lines_.size());
}

double TextElement::block_width() {
    layout();
    return wrap_ >= 0 ? std::max(width_, 0.0) : width_;
}

double TextElement::get_width() { return block_width() + pad_[0] + pad_[2]; }
double TextElement::get_height() {
    layout();
    return height_ + pad_[1] + pad_[3];
}

// Offset of the padded box's left / top edge from the draw point.
double TextElement::origin_x() {
    const double w = get_width();
    // Centre alignment puts the padded box's middle on x and right alignment its end: a width of
    // 120 gives -60 and -120.
    return halign_ == 1 ? -w / 2 : halign_ == 2 ? -w : 0;
}
double TextElement::origin_y() {
    const double h = get_height();
    return valign_ == 1 ? -h / 2 : valign_ == 2 ? -h : 0;
}

// Bounds scale the offsets by the element's scale but ignore its angle.
double TextElement::get_left(double x) { return x + origin_x() * xscale_; }
double TextElement::get_top(double y) { return y + origin_y() * yscale_; }
double TextElement::get_right(double x) { return x + (origin_x() + get_width()) * xscale_; }
double TextElement::get_bottom(double y) { return y + (origin_y() + get_height()) * yscale_; }

namespace {
TextBoundsObserver g_bounds_observer;
}  // namespace

void text_bounds_observer_set(TextBoundsObserver observer) { g_bounds_observer = std::move(observer); }

double TextElement::line_start(const Line& l) {
    const double bw = block_width();
    // Pinned lines of a wrapped element align within the wrap width, a box placed on the block by the
    // element's own alignment; without wrapping the box is the block.
    const double pin_w = wrap_ >= 0 ? std::max(bw, wrap_) : bw;
    // Example: block width 80, wrap 200, centred element: pin_w is 200 and pin_box -60, so a
    // centre-pinned line of width 50 starts 15 pixels past the padded left edge.
    const double pin_box = halign_ == 1 ? (bw - pin_w) / 2 : halign_ == 2 ? bw - pin_w : 0;
    // Flooring keeps every line start on a whole pixel.
    return std::floor(origin_x() + pad_[0] +
                      (l.pin == 1 ? pin_box + (pin_w - l.width) / 2 : l.pin == 2 ? pin_box + pin_w - l.width : 0));
}

void TextElement::draw(double x, double y) {
    draw_record("scribble_draw", {x, y}, text_);
    layout();
    // The observer is told the glyph lines' union, padding excluded, before the GL check, so it is
    // called in headless runs too.
    if (g_bounds_observer && !lines_.empty()) {
        double left = 1e300, right = -1e300;
        for (const Line& l : lines_) {
            left = std::min(left, line_start(l));
            right = std::max(right, line_start(l) + l.width);
        }
        const double top = origin_y() + pad_[1];
        g_bounds_observer(text_, x + left * xscale_, y + top * yscale_, x + right * xscale_,
                          y + (top + height_) * yscale_);
    }
    // Headless runs stop after layout and the observer; nothing is drawn.
    if (!graphics_has_gl()) return;
    text::RunPlacement place{x, y, xscale_, yscale_, angle_};
    double line_y = origin_y() + pad_[1];
    for (const Line& l : lines_) {
        double pen = line_start(l);
        // Runs of one face, colour and slant are drawn together.
        std::size_t k = 0;
        while (k < l.glyphs.size()) {
            std::size_t end = k;
            std::u32string run;
            // Collects the longest run whose face, colour and slant match the first glyph's.
            while (end < l.glyphs.size() && l.glyphs[end].face == l.glyphs[k].face &&
                   l.glyphs[end].colour == l.glyphs[k].colour && l.glyphs[end].slant == l.glyphs[k].slant)
                run.push_back(l.glyphs[end++].ch);
            auto* f = static_cast<text::FontFace*>(l.glyphs[k].face);
            const int c = multiply(l.glyphs[k].colour, blend_);
            // All four corners get the same colour over the unit square, so draw_run's gradient is
            // flat.
            text::RunColours colours{c, c, c, c, alpha_, 0, 0, 1, 1};
            // The run's top is moved down by the line's extra height, so a shorter face sits at
            // the bottom of a taller line.
            if (f) pen += text::draw_run(*f, run, pen, line_y + (l.height - f->line_height()), place, colours,
                                         l.glyphs[k].slant);
            // Kerning across a run boundary is added only within the same face, matching what
            // measure counted.
            if (f && end < l.glyphs.size() && l.glyphs[end].face == f) pen += f->kerning(run.back(), l.glyphs[end].ch);
            k = end;
        }
        line_y += l.height;
    }
}

std::shared_ptr<TextElement> scribble(std::string_view text, std::string_view unique_id) {
    static std::map<std::string, std::shared_ptr<TextElement>, std::less<>> cache;
    std::string key = std::string(text) + '\x1f' + std::string(unique_id);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // At 4096 entries the whole cache is emptied; elements already handed out stay alive through
    // their shared pointers.
    if (cache.size() >= 4096) cache.clear();  // bounded: elements are cheap to lay out again
    auto e = std::make_shared<TextElement>(std::string(text));
    cache.emplace(std::move(key), e);
    return e;
}

std::string scribble_strip_markup(std::string_view text) {
    std::string out;
    // Follows layout's bracket rules on bytes: "[[" gives "[", an unclosed "[" keeps the rest of
    // the text, and every closed tag vanishes whatever it holds.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '[') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[') {
            out += '[';
            ++i;
            continue;
        }
        const std::size_t close = text.find(']', i + 1);
        if (close == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        i = close;
    }
    return out;
}

bool scribble_font_bake_shader(std::string_view source, std::string_view name, int shader, int empty_border,
                               int left_pad, int top_pad, int right_pad, int bottom_pad, int separation_change,
                               bool smooth, double surface_size) {
    text::FontFace* src = text::face_by_name(source);
    if (!src) {
        std::fprintf(stderr, "scribble_font_bake_shader: font \"%.*s\" is not known\n", static_cast<int>(source.size()),
                     source.data());
        return false;
    }
    if (source == name) {
        std::fprintf(stderr, "scribble_font_bake_shader: the new font needs a name other than its source \"%.*s\"\n",
                     static_cast<int>(source.size()), source.data());
        return false;
    }
    // Written as a negated comparison so NaN is rejected too.
    if (!(surface_size >= 1)) {
        std::fprintf(stderr, "scribble_font_bake_shader: the baking surface size must be 1 or more\n");
        return false;
    }
    text::FontFace::BakeSettings bake;
    if (shader == 6) {
        // The outline colour is the bake shader's uniform as the caller set it (reals 0..1, red first).
        const auto v = shader_get_uniform_value(shader_get_uniform(6, "u_vOutlineColor"));
        // Components are reals clamped to 0..1, scaled to 0..255 and rounded, a missing one giving
        // 0: (1, 0.5, 0) becomes 0x0080FF.
        auto c = [&](std::size_t i) { return i < v.size() ? static_cast<uint32_t>(std::lround(std::clamp(v[i], 0.0, 1.0) * 255)) : 0u; };
        bake.outline_rgb = c(0) | (c(1) << 8) | (c(2) << 16);
        // The baker has one pad for all sides, so the largest pad is used; negative pads count as
        // 0, so shader 6 always outlines.
        bake.pad = std::max({left_pad, top_pad, right_pad, bottom_pad, 0});
    }
    // Any other shader keeps the glyphs as they are (pad stays negative: no outline).
    bake.empty_border = empty_border;
    bake.separation_change = separation_change;
    bake.smooth = smooth;
    // Capped at 4096 here; baked clamps again into 64..1024.
    bake.page_size = static_cast<int>(std::min(surface_size, 4096.0));
    // Registering replaces any face already using the new name.
    text::register_named_face(text::FontFace::baked(std::string(name), *src, bake));
    return true;
}

void scribble_font_set_style_family(std::string_view regular, std::string_view bold, std::string_view italic,
                                    std::string_view bold_italic) {
    Family fam{{std::string(regular), std::string(bold), std::string(italic), std::string(bold_italic)}};
    // The same record is stored under each known nonempty member, so any of them can look up its
    // siblings; unknown names get no entry but stay in the others' records.
    for (const auto& f : fam.faces)
        if (!f.empty() && font_name_known(f)) families()[f] = fam;
}

std::string scribble_font_style_face(std::string_view font, int style) {
    auto it = families().find(font);
    // A font with no recorded family, or a style outside 0..3, gives an empty string.
    if (it == families().end() || style < 0 || style > 3) return {};
    return it->second.faces[style];
}

}  // namespace engine
