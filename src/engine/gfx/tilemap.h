// Tilesets (images cut into square tiles; tile 0 is the empty tile) and the drawing of the tilemaps that room
// layers hold. Tile data is the platform's packed form: the tile index in the low 19 bits, then mirror, flip and
// rotate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layer.h"

namespace engine {

struct TilesetDef {
    std::string name;
    int tile_width = 64;
    int tile_height = 64;
    int columns = 1;
    int image_width = 0;
    int image_height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top-down
};

int tileset_register(int index, TilesetDef def);
bool tileset_exists(int tileset);
const TilesetDef* tileset_get(int tileset);
int tileset_find(std::string_view name);
void tilesets_clear();
// Tiles in the image, the empty tile 0 included.
int tileset_tile_count(int tileset);

constexpr int kTileIndexMask = 0x7FFFF;
constexpr int kTileMirror = 1 << 28;
constexpr int kTileFlip = 1 << 29;
constexpr int kTileRotate = 1 << 30;
inline int tile_get_index(uint32_t data) { return static_cast<int>(data & kTileIndexMask); }
inline uint32_t tile_set_index(uint32_t data, int index) {
    return (data & ~static_cast<uint32_t>(kTileIndexMask)) | (static_cast<uint32_t>(index) & kTileIndexMask);
}
inline bool tile_get_mirror(uint32_t data) { return (data & kTileMirror) != 0; }
inline bool tile_get_flip(uint32_t data) { return (data & kTileFlip) != 0; }

// Draws a layer's tilemap (the room's layers own the maps) at its room position.
void draw_tilemap(const Tilemap& map);

}  // namespace engine
