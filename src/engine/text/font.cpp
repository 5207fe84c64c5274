/*
 * Keeps one process-wide font registry and text draw state in a FontState created on first use,
 * and measures and draws text through it. Faces registered by asset index, baked faces registered
 * by name, and a default face opened when first needed all live there. Each path that adds a face
 * also hooks release_all_pages to the graphics stop. Measuring and drawing both find the current
 * face with face_by_index, break the text with split_lines and use that face's widths and line
 * height. Drawing then offsets each line by the alignment state and hands it to text::draw_run.
 */
#include "engine/text/font.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_run.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// by_index may hold null slots for indices never registered; fallback_tried keeps a failed
// default-font load from being retried on every lookup; font -1 matches no index, so lookups get
// the fallback.
struct FontState {
    std::vector<std::unique_ptr<text::FontFace>> by_index;
    std::vector<std::unique_ptr<text::FontFace>> named;  // baked faces
    std::unique_ptr<text::FontFace> fallback;
    bool fallback_tried = false;
    int font = -1;
    int halign = fa_left;
    int valign = fa_top;
};

FontState& fs() {
    // A function-local static is built on first use, whichever function calls first.
    static FontState s;
    return s;
}

// Runs when graphics stop and asks every face, the fallback included, to release its pages.
void release_all_pages() {
    for (auto& f : fs().by_index)
        if (f) f->release_pages();
    for (auto& f : fs().named)
        if (f) f->release_pages();
    if (fs().fallback) fs().fallback->release_pages();
}

std::vector<std::u32string> split_lines(std::string_view s, text::FontFace* face, double wrap) {
    std::vector<std::u32string> lines;
    // Works on decoded code points so widths and the space search see whole characters.
    std::u32string all = text::utf8_decode(s);
    std::u32string line;
    auto flush_line = [&](std::u32string l) {
        // Without a face, or with a negative width, the line is kept whole.
        if (!face || wrap < 0) {
            lines.push_back(std::move(l));
            return;
        }
        // Greedy word wrap: break at the last space that keeps the line within the width.
        while (face->width(l) > wrap) {
            std::size_t cut = std::u32string::npos;
            // Starting at 1 leaves a non-empty first part and removes at least two code points per
            // pass; the last space whose prefix fits wins, so if "aa bb" fits but "aa bb cc" does
            // not, "aa bb" is pushed and "cc" goes on.
            for (std::size_t i = 1; i < l.size(); ++i)
                if (l[i] == U' ' && face->width(std::u32string_view(l).substr(0, i)) <= wrap) cut = i;
            // With no fitting space, as with one word wider than the width, the rest stays as one
            // overlong line.
            if (cut == std::u32string::npos) break;
            lines.push_back(l.substr(0, cut));
            l = l.substr(cut + 1);
        }
        lines.push_back(std::move(l));
    };
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A \r\n pair is one break: the \r is skipped and the \n flushes.
        if (all[i] == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') continue;
        if (all[i] == U'\n' || all[i] == U'\r') {
            flush_line(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(all[i]);
    }
    // The final flush always runs, so empty text still yields one empty line.
    flush_line(std::move(line));
    return lines;
}

void draw_lines(double x, double y, std::string_view s, double sep, double wrap, const text::RunPlacement& place,
                int c1, int c2, int c3, int c4, double alpha) {
    text::FontFace* face = text::face_by_index(fs().font);
    // Without a face or a GL context nothing is drawn.
    if (!face || !graphics_has_gl()) return;
    const auto lines = split_lines(s, face, wrap);
    const double lh = sep < 0 ? face->line_height() : sep;
    double block_w = 0;
    for (auto& l : lines) block_w = std::max(block_w, face->width(l));
    const double block_h = lh * lines.size();
    const double top = fs().valign == fa_middle ? -block_h / 2 : fs().valign == fa_bottom ? -block_h : 0;
    text::RunColours colours{c1, c2, c3, c4, alpha, 0, 0, 1, 1};
    text::RunPlacement p = place;
    // ox and oy take the drawing point, overriding any origin in the given placement.
    p.ox = x;
    p.oy = y;
    double line_y = top;
    for (auto& l : lines) {
        const double w = face->width(l);
        // Each line is aligned within its own width and floored to a whole pixel, while colours
        // carries the same block rectangle for every line.
        const double lx = fs().halign == fa_center ? -w / 2 : fs().halign == fa_right ? -w : 0;
        colours.left = fs().halign == fa_center ? -block_w / 2 : fs().halign == fa_right ? -block_w : 0;
        colours.top = top;
        colours.width = block_w;
        colours.height = block_h;
        text::draw_run(*face, l, std::floor(lx), line_y, p, colours);
        line_y += lh;
    }
}

}  // namespace

int font_register(int index, const FontSpec& spec) {
    // Hooked on each registration so release_all_pages runs when graphics stop.
    gfx::on_graphics_stop(&release_all_pages);
    std::string error;
    auto face = text::FontFace::open(spec.name, spec.file, spec.size, error);
    // On failure the face already at that index, if any, stays.
    if (!face) {
        std::fprintf(stderr, "font %s: %s\n", spec.name.c_str(), error.c_str());
        return -1;
    }
    auto& v = fs().by_index;
    // A negative index appends; an index past the end grows the vector with null slots (size 2 and
    // index 5 leave slots 2 to 4 empty); a face already there is replaced.
    if (index < 0) index = static_cast<int>(v.size());
    if (index >= static_cast<int>(v.size())) v.resize(index + 1);
    v[index] = std::move(face);
    return index;
}

bool font_exists(int font) {
    // Both an out-of-range index and a null slot count as missing.
    return font >= 0 && font < static_cast<int>(fs().by_index.size()) && fs().by_index[font];
}
std::string font_get_name(int font) { return font_exists(font) ? fs().by_index[font]->name() : "<undefined>"; }
int font_get_size(int font) { return font_exists(font) ? fs().by_index[font]->size() : 0; }

int font_find(std::string_view name) {
    // Only asset faces are searched, and the first index with the name wins.
    for (int i = 0; i < static_cast<int>(fs().by_index.size()); ++i)
        if (fs().by_index[i] && fs().by_index[i]->name() == name) return i;
    return -1;
}

bool font_name_known(std::string_view name) { return text::face_by_name(name) != nullptr; }

void fonts_clear() {
    fs().named.clear();
    fs().by_index.clear();
    // The fallback face survives, and -1 sends lookups to it.
    fs().font = -1;
}

void draw_set_font(int font) { fs().font = font; }
int draw_get_font() { return fs().font; }
void draw_set_halign(int halign) { fs().halign = halign; }
int draw_get_halign() { return fs().halign; }
void draw_set_valign(int valign) { fs().valign = valign; }
int draw_get_valign() { return fs().valign; }

double string_width(std::string_view s) { return string_width_ext(s, -1, -1); }
double string_height(std::string_view s) { return string_height_ext(s, -1, -1); }

double string_width_ext(std::string_view s, double sep, double width) {
    text::FontFace* face = text::face_by_index(fs().font);
    // The fallback counts as a face, so the measure is 0 only when it failed to load.
    if (!face) return 0;
    double w = 0;
    for (auto& l : split_lines(s, face, width)) w = std::max(w, face->width(l));
    return w;
}

double string_height_ext(std::string_view s, double sep, double width) {
    text::FontFace* face = text::face_by_index(fs().font);
    if (!face) return 0;
    const double lh = sep < 0 ? face->line_height() : sep;
    // The line count times the line height, so empty text is one line high.
    return lh * split_lines(s, face, width).size();
}

void draw_text(double x, double y, std::string_view s) {
    // The call is recorded before draw_lines, so it is recorded even when nothing can be drawn.
    draw_record("draw_text", {x, y}, s);
    const int c = draw_get_colour();
    draw_lines(x, y, s, -1, -1, {}, c, c, c, c, draw_get_alpha());
}

void draw_text_colour(double x, double y, std::string_view s, int c1, int c2, int c3, int c4, double alpha) {
    draw_record("draw_text_colour", {x, y, static_cast<double>(c1), static_cast<double>(c2),
                                     static_cast<double>(c3), static_cast<double>(c4), alpha},
                s);
    draw_lines(x, y, s, -1, -1, {}, c1, c2, c3, c4, alpha);
}

void draw_text_ext(double x, double y, std::string_view s, double sep, double width) {
    draw_record("draw_text_ext", {x, y, sep, width}, s);
    const int c = draw_get_colour();
    draw_lines(x, y, s, sep, width, {}, c, c, c, c, draw_get_alpha());
}

void draw_text_transformed(double x, double y, std::string_view s, double xscale, double yscale, double angle) {
    draw_record("draw_text_transformed", {x, y, xscale, yscale, angle}, s);
    const int c = draw_get_colour();
    // Scale and angle travel in the placement; draw_lines fills in its origin.
    text::RunPlacement p;
    p.xscale = xscale;
    p.yscale = yscale;
    p.angle = angle;
    draw_lines(x, y, s, -1, -1, p, c, c, c, c, draw_get_alpha());
}

}  // namespace engine

namespace engine::text {

FontFace* face_by_index(int font) {
    if (font_exists(font)) return fs().by_index[font].get();
    // The default font is opened at most once; after a failure the null fallback is returned from
    // then on.
    if (!fs().fallback && !fs().fallback_tried) {
        fs().fallback_tried = true;
        gfx::on_graphics_stop(&release_all_pages);
        std::string error;
        // A copy in the assets directory is preferred over the system DejaVu path.
        const std::string bundled = assets_dir() + "/fonts/DejaVuSans.ttf";
        const std::string file = std::filesystem::exists(bundled)
                                     ? bundled
                                     : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        fs().fallback = FontFace::open("__default", file, 16, error);
        if (!fs().fallback) std::fprintf(stderr, "default font: %s\n", error.c_str());
    }
    return fs().fallback.get();
}

FontFace* face_by_name(std::string_view name) {
    // Baked faces are searched first, so they hide asset fonts of the same name.
    for (auto& f : fs().named)
        if (f && f->name() == name) return f.get();
    for (auto& f : fs().by_index)
        if (f && f->name() == name) return f.get();
    return nullptr;
}

void register_named_face(std::unique_ptr<FontFace> face) {
    gfx::on_graphics_stop(&release_all_pages);
    // A baked face of the same name is replaced in place, else the new one is appended; face must
    // not be null, since its name is read.
    for (auto& f : fs().named)
        if (f && f->name() == face->name()) {
            f = std::move(face);
            return;
        }
    fs().named.push_back(std::move(face));
}

}  // namespace engine::text
