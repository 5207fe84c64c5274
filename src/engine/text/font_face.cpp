/*
 * Wraps one SDL_ttf font at a fixed size: it answers advances, kerning and text widths, and on
 * first request renders a glyph to RGBA, optionally grown by an outline ring and an empty border,
 * and packs it into square GL textures. open makes a face that owns its TTF_Font; baked makes one
 * that borrows the source's font but keeps its own settings, glyph cache and pages. glyph drives
 * the pipeline: it caches the advance, calls render, then place, which fills pages in shelf rows.
 * release_pages empties both caches, so the next glyph call renders and packs again.
 */
#include "engine/text/font_face.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"

namespace engine::text {
namespace {

// Upper bound on a baked face's page side; baked clamps the requested size into 64..kPageSize, so
// a request of 2048 becomes 1024.
constexpr int kPageSize = 1024;

bool ttf_ready() {
    // The function-local static runs the init once per process; a failure is remembered, so later
    // open calls fail without retrying.
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

}  // namespace

FontFace::~FontFace() {
    release_pages();
    // Baked faces share the source's TTF_Font, so only the face that opened it closes it.
    if (font_ && owns_font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

std::unique_ptr<FontFace> FontFace::open(const std::string& name, const std::string& file, int size,
                                         std::string& error) {
    if (!ttf_ready()) {
        error = std::string("the font library does not start: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) {
        error = "cannot open font " + file + ": " + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->name_ = name;
    face->file_ = file;
    face->size_ = size;
    face->font_ = f;
    // Line height and ascent are read once here and copied into every face baked from this one.
    face->line_height_ = TTF_FontHeight(f);
    face->ascent_ = TTF_FontAscent(f);
    return face;
}

std::unique_ptr<FontFace> FontFace::baked(const std::string& name, const FontFace& source,
                                           const BakeSettings& settings) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->name_ = name;
    face->file_ = source.file_;
    face->size_ = source.size_;
    face->font_ = source.font_;  // shared: the source face lives as long as the program's fonts do
    face->line_height_ = source.line_height_;
    face->ascent_ = source.ascent_;
    face->owns_font_ = false;
    // A negative pad means no outline, and pad and border are then clamped to 0: pad -1 with
    // border 2 gives the plain glyph inside a 2-pixel transparent frame.
    face->outlined_ = settings.pad >= 0;
    face->outline_rgb_ = settings.outline_rgb;
    face->pad_ = std::max(settings.pad, 0);
    face->empty_border_ = std::max(settings.empty_border, 0);
    face->separation_change_ = settings.separation_change;
    face->smooth_ = settings.smooth;
    face->page_size_ = std::clamp(settings.page_size, 64, kPageSize);
    return face;
}

double FontFace::advance(char32_t c) const {
    auto it = advances_.find(c);
    // Results are cached per character; a glyph SDL_ttf cannot measure counts as 0 before
    // separation_change is added, so with a change of 2 it still advances 2 pixels.
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(static_cast<TTF_Font*>(font_), c, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    const double advance = adv + separation_change_;
    // The cast lets const callers such as width fill the cache.
    const_cast<FontFace*>(this)->advances_[c] = advance;
    return advance;
}

double FontFace::kerning(char32_t a, char32_t b) const {
    return TTF_GetFontKerningSizeGlyphs32(static_cast<TTF_Font*>(font_), a, b);
}

double FontFace::width(std::u32string_view text) const {
    // Sums advances plus kerning for each adjacent pair: "AV" is advance(A) + kerning(A,V) +
    // advance(V); an empty view gives 0.
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += advance(text[i]);
        if (i + 1 < text.size()) w += kerning(text[i], text[i + 1]);
    }
    return w;
}

std::vector<uint8_t> FontFace::render(char32_t c, int& w, int& h, int& x, int& y) const {
    // On a render or conversion failure every output stays 0 and the returned vector is empty,
    // which place rejects.
    w = h = x = y = 0;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(static_cast<TTF_Font*>(font_), c, SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    // ABGR8888 puts bytes in R, G, B, A order on little-endian machines, which the alpha lookup
    // below relies on by reading byte 3.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return {};
    w = conv->w;
    h = conv->h;
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(conv);
    // Copying row by row drops any padding SDL adds to each surface row, leaving rows of exactly
    // w*4 bytes.
    for (int row = 0; row < h; ++row)
        std::memcpy(px.data() + static_cast<std::size_t>(row) * w * 4,
                    static_cast<const uint8_t*>(conv->pixels) + static_cast<std::size_t>(row) * conv->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    if (!outlined_ && empty_border_ == 0) return px;
    // The image grows by the padding and the empty border on every side. With an outline, a transparent pixel
    // next to a covered one (four directions) takes the outline colour with the neighbour's coverage, and the
    // glyph is laid over it.
    const int margin = pad_ + empty_border_;
    const int ow = w + 2 * margin, oh = h + 2 * margin;
    // Reads coverage at output coordinates and returns 0 outside the rendered image, so margin
    // pixels and neighbour lookups never index past px.
    auto alpha = [&](int ix, int iy) -> int {
        ix -= margin;
        iy -= margin;
        if (ix < 0 || iy < 0 || ix >= w || iy >= h) return 0;
        return px[(static_cast<std::size_t>(iy) * w + ix) * 4 + 3];
    };
    std::vector<uint8_t> out(static_cast<std::size_t>(ow) * oh * 4, 0);
    // outline_rgb_ is 0xBBGGRR, red in the low byte.
    const int orr = outline_rgb_ & 255, og = (outline_rgb_ >> 8) & 255, ob = (outline_rgb_ >> 16) & 255;
    for (int iy = 0; iy < oh; ++iy)
        for (int ix = 0; ix < ow; ++ix) {
            uint8_t* o = &out[(static_cast<std::size_t>(iy) * ow + ix) * 4];
            const int a = alpha(ix, iy);
            if (!outlined_) {
                if (a > 0) std::memcpy(o, &px[(static_cast<std::size_t>(iy - margin) * w + (ix - margin)) * 4], 4);
                continue;
            }
            const int n = std::max(std::max(alpha(ix - 1, iy), alpha(ix + 1, iy)),
                                   std::max(alpha(ix, iy - 1), alpha(ix, iy + 1)));
            const int total = std::max(a, n);
            // t is the pixel's own share of the combined coverage: a fully covered glyph pixel
            // gets t=1 and white; a transparent pixel beside a 255 neighbour gets t=0, the outline
            // colour at alpha 255; a=100 beside n=200 gives t=0.5 and alpha 200.
            const double t = total > 0 ? static_cast<double>(a) / total : 0;
            o[0] = static_cast<uint8_t>(orr + (255 - orr) * t + 0.5);
            o[1] = static_cast<uint8_t>(og + (255 - og) * t + 0.5);
            o[2] = static_cast<uint8_t>(ob + (255 - ob) * t + 0.5);
            o[3] = static_cast<uint8_t>(total);
        }
    w = ow;
    h = oh;
    // The negative offset moves the grown image up and left so the glyph itself stays where the
    // unpadded image sat; a margin of 3 gives x=y=-3.
    x = -margin;
    y = -margin;
    return out;
}

void FontFace::place(Glyph& g, const std::vector<uint8_t>& rgba, int w, int h) {
    auto* r = gfx::gl_renderer();
    const int size = page_size_;
    // Empty images, images larger than a page, or no renderer leave the glyph's texture at 0, so
    // it is never drawn.
    if (!r || w <= 0 || h <= 0 || w > size || h > size) return;
    // Shelf packing: glyphs go left to right with a one-pixel gap; when one does not fit, a new
    // row starts below the row's tallest glyph if there is height left, otherwise a blank page is
    // made.
    if (pages_.empty() || pages_.back().x + w + 1 > size) {
        if (!pages_.empty() && pages_.back().y + pages_.back().row + h + 1 <= size) {
            Page& p = pages_.back();
            p.y += p.row + 1;
            p.x = 0;
            p.row = 0;
        } else {
            std::vector<uint8_t> blank(static_cast<std::size_t>(size) * size * 4, 0);
            pages_.push_back(Page{r->texture_create(size, size, blank.data(), smooth_), 0, 0, 0});
        }
    }
    Page& p = pages_.back();
    // A glyph that fits across can still pass the page's bottom, which also opens a new page.
    if (p.y + h > size) {
        std::vector<uint8_t> blank(static_cast<std::size_t>(size) * size * 4, 0);
        pages_.push_back(Page{r->texture_create(size, size, blank.data(), smooth_), 0, 0, 0});
    }
    Page& page = pages_.back();
    r->texture_update(page.texture, page.x, page.y, w, h, rgba.data());
    g.texture = page.texture;
    // UVs divide by the page side: a 20x30 image at (100, 40) on a 1024 page spans u
    // 0.0977..0.1172 and v 0.0391..0.0684.
    g.u0 = static_cast<float>(page.x) / size;
    g.v0 = static_cast<float>(page.y) / size;
    g.u1 = static_cast<float>(page.x + w) / size;
    g.v1 = static_cast<float>(page.y + h) / size;
    page.x += w + 1;
    page.row = std::max(page.row, h);
}

const Glyph& FontFace::glyph(char32_t c) {
    if (!gfx::gl_renderer()) {
        // Headless callers all get this one static glyph holding only the advance, so a returned
        // reference is overwritten by the next headless call.
        static Glyph metrics_only;
        metrics_only = Glyph{};
        metrics_only.advance = advance(c);
        return metrics_only;
    }
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[c];
    g.advance = advance(c);
    // Spaces and tabs keep only their advance; their texture stays 0.
    if (c == U' ' || c == U'\t') return g;
    int w, h, x, y;
    auto px = render(c, w, h, x, y);
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    // The entry is cached even when place could not fit the image, so it is not retried.
    place(g, px, w, h);
    return g;
}

void FontFace::release_pages() {
    // Textures are destroyed only when a renderer exists; both caches are cleared either way
    // because cached glyphs hold ids and UVs of the dropped pages.
    if (auto* r = gfx::gl_renderer())
        for (auto& p : pages_) r->texture_destroy(p.texture);
    pages_.clear();
    glyphs_.clear();
}

}  // namespace engine::text
