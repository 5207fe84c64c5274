// One loaded face: metrics, kerning, and glyph images packed into GL pages on demand.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct Glyph {
    double advance = 0;
    // Image rectangle relative to the pen position on the line's top.
    int x = 0, y = 0, width = 0, height = 0;
    unsigned texture = 0;  // 0 headless or for an empty glyph
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class FontFace {
public:
    ~FontFace();
    // Opens a TrueType file at a pixel size; nullptr with `error` set on failure.
    static std::unique_ptr<FontFace> open(const std::string& name, const std::string& file, int size,
                                          std::string& error);
    struct BakeSettings {
        uint32_t outline_rgb = 0;
        // Pixels added on every side of each glyph image for the outline; negative: a plain copy, no outline.
        int pad = -1;
        // Transparent pixels round each glyph image beyond the padding (the picture does not change).
        int empty_border = 0;
        // Added to every glyph's advance.
        int separation_change = 0;
        // Linear filtering of the glyph pages.
        bool smooth = false;
        // Side of each glyph page; glyphs are baked as they are first drawn, into as many pages as they need.
        int page_size = 1024;
    };
    // A copy of `source` baked with the settings: an outline in `outline_rgb` drawn one pixel round each glyph.
    static std::unique_ptr<FontFace> baked(const std::string& name, const FontFace& source,
                                           const BakeSettings& settings);

    const std::string& name() const { return name_; }
    int size() const { return size_; }
    double line_height() const { return line_height_; }
    double advance(char32_t c) const;
    double kerning(char32_t a, char32_t b) const;
    double width(std::u32string_view text) const;
    // The glyph with its image in a page (image made on first use when GL is up).
    const Glyph& glyph(char32_t c);
    // Drops every GL page (the context is going away).
    void release_pages();

private:
    FontFace() = default;
    std::vector<uint8_t> render(char32_t c, int& w, int& h, int& x, int& y) const;
    void place(Glyph& g, const std::vector<uint8_t>& rgba, int w, int h);

    struct Page {
        unsigned texture = 0;
        int x = 0, y = 0, row = 0;
    };
    std::string name_;
    std::string file_;
    int size_ = 0;
    void* font_ = nullptr;  // TTF_Font*
    double line_height_ = 0;
    double ascent_ = 0;
    // Outline baking
    bool owns_font_ = true;
    bool outlined_ = false;
    uint32_t outline_rgb_ = 0;
    int pad_ = 0;
    int empty_border_ = 0;
    int separation_change_ = 0;
    bool smooth_ = false;
    int page_size_ = 1024;
    std::map<char32_t, Glyph> glyphs_;
    std::map<char32_t, double> advances_;
    std::vector<Page> pages_;
};

FontFace* face_by_index(int font);  // -1: the default face
FontFace* face_by_name(std::string_view name);
// Registers a face under its name (used by baking); replaces a face of the same name.
void register_named_face(std::unique_ptr<FontFace> face);

}  // namespace engine::text
