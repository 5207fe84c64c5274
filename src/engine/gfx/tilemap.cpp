/*
 * Tilesets sit in a vector of owned slots indexed by tileset number; each slot holds the
 * definition and a GL texture made from its pixels on first draw, destroyed when the tileset is
 * replaced, cleared or graphics stop. draw_tilemap works out which cells of the map fall inside
 * the current projection, turns each non-empty tile into two textured triangles with UVs taken
 * from the tile index and swapped for mirror and flip, and sends them as one batch.
 */
#include "engine/gfx/tilemap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"

namespace engine {
namespace {

struct TilesetSlot {
    TilesetDef def;
    // 0 until the first draw_tilemap makes the texture.
    unsigned texture = 0;
};

struct TileState {
    std::vector<std::unique_ptr<TilesetSlot>> tilesets;
};

TileState& ts() {
    static TileState s;
    return s;
}

void release_textures() {
    for (auto& t : ts().tilesets)
        if (t) {
            if (auto* r = gfx::gl_renderer()) r->texture_destroy(t->texture);
            t->texture = 0;
        }
}

TilesetSlot* slot(int tileset) {
    auto& v = ts().tilesets;
    // Null for indices out of range and for holes left by registering past the end.
    return tileset >= 0 && tileset < static_cast<int>(v.size()) ? v[tileset].get() : nullptr;
}

}  // namespace

int tileset_register(int index, TilesetDef def) {
    gfx::on_graphics_stop(&release_textures);
    auto& v = ts().tilesets;
    // A negative index appends; a larger index grows the vector, leaving null holes that
    // tileset_exists reports as absent.
    if (index < 0) index = static_cast<int>(v.size());
    if (index >= static_cast<int>(v.size())) v.resize(index + 1);
    if (v[index] && v[index]->texture && gfx::gl_renderer()) gfx::gl_renderer()->texture_destroy(v[index]->texture);
    // The pixels are padded with zeros or cut to image_width×image_height×4 so the texture upload
    // always reads a full image.
    def.pixels.resize(static_cast<std::size_t>(def.image_width) * def.image_height * 4, 0);
    v[index] = std::make_unique<TilesetSlot>(TilesetSlot{std::move(def), 0});
    return index;
}

bool tileset_exists(int tileset) { return slot(tileset) != nullptr; }
const TilesetDef* tileset_get(int tileset) { return slot(tileset) ? &slot(tileset)->def : nullptr; }
int tileset_find(std::string_view name) {
    for (int i = 0; i < static_cast<int>(ts().tilesets.size()); ++i)
        if (ts().tilesets[i] && ts().tilesets[i]->def.name == name) return i;
    return -1;
}
void tilesets_clear() {
    release_textures();
    ts().tilesets.clear();
}
int tileset_tile_count(int tileset) {
    const TilesetDef* d = tileset_get(tileset);
    if (!d || d->tile_width <= 0 || d->tile_height <= 0) return 0;
    // Columns come from the definition, rows from the image; e.g. 8 columns and a 256-pixel-tall
    // image of 32-pixel tiles give 8 × 8 = 64 tiles, indices 0 to 63.
    return d->columns * (d->image_height / d->tile_height);
}

void draw_tilemap(const Tilemap& m) {
    // Recorded before the early returns, so headless runs record it too.
    draw_record("draw_tilemap", {static_cast<double>(m.id), m.x, m.y});
    auto* r = gfx::gl_renderer();
    TilesetSlot* t = slot(m.tileset);
    if (!r || !t || t->def.image_width <= 0) return;
    if (!t->texture) t->texture = r->texture_create(t->def.image_width, t->def.image_height, t->def.pixels.data());
    const TilesetDef& d = t->def;
    const int count = tileset_tile_count(m.tileset);
    if (count <= 0) return;
    // Static so its capacity is reused from call to call; it is cleared each time.
    static std::vector<gfx::Vertex> v;
    v.clear();
    const float iw = static_cast<float>(d.image_width), ih = static_cast<float>(d.image_height);
    // Only the cells the target shows: a large map in a small view would send mostly clipped tiles.
    const double* view = r->projection();
    // min and max keep the bounds right for projections with a negative width or height.
    const double left = std::min(view[0], view[0] + view[2]), right = std::max(view[0], view[0] + view[2]);
    const double top = std::min(view[1], view[1] + view[3]), bottom = std::max(view[1], view[1] + view[3]);
    // Cells run over [cx0, cx1); e.g. view left 100, right 420, map x 0, 32-pixel tiles: cx0 =
    // floor(100 / 32) = 3, cx1 = floor(420 / 32) + 1 = 14, clamped to the map's columns.
    const int cx0 = std::max(0, static_cast<int>(std::floor((left - m.x) / d.tile_width)));
    const int cx1 = std::min(m.columns, static_cast<int>(std::floor((right - m.x) / d.tile_width)) + 1);
    const int cy0 = std::max(0, static_cast<int>(std::floor((top - m.y) / d.tile_height)));
    const int cy1 = std::min(m.rows, static_cast<int>(std::floor((bottom - m.y) / d.tile_height)) + 1);
    for (int cy = cy0; cy < cy1; ++cy)
        for (int cx = cx0; cx < cx1; ++cx) {
            const uint32_t data = m.cells[static_cast<std::size_t>(cy) * m.columns + cx];
            const int index = tile_get_index(data);
            // 0 is the empty tile, and indices past the tileset's tile count are skipped.
            if (index <= 0 || index >= count) continue;
            // E.g. index 10, 8 columns, 32-pixel tiles, 256-pixel image: u0 = (10 % 8) × 32 / 256
            // = 0.25, v0 = (10 / 8) × 32 / 256 = 0.125.
            float u0 = (index % d.columns) * d.tile_width / iw, v0 = (index / d.columns) * d.tile_height / ih;
            float u1 = u0 + d.tile_width / iw, v1 = v0 + d.tile_height / ih;
            if (tile_get_mirror(data)) std::swap(u0, u1);
            if (tile_get_flip(data)) std::swap(v0, v1);
            const float x0 = static_cast<float>(m.x + cx * d.tile_width), y0 = static_cast<float>(m.y + cy * d.tile_height);
            const float x1 = x0 + d.tile_width, y1 = y0 + d.tile_height;
            const gfx::Vertex a{x0, y0, u0, v0, 255, 255, 255, 255}, b{x1, y0, u1, v0, 255, 255, 255, 255},
                c{x1, y1, u1, v1, 255, 255, 255, 255}, e{x0, y1, u0, v1, 255, 255, 255, 255};
            // The quad a, b, c, e becomes the triangles a-b-e and b-c-e.
            v.insert(v.end(), {a, b, e, b, c, e});
        }
    if (!v.empty()) gfx::submit_triangles(t->texture, v.data(), static_cast<unsigned>(v.size()));
}

}  // namespace engine
