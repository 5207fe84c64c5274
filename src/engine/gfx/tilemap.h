// Tilesets (images cut into square tiles; tile 0 is the empty tile) and tilemaps laid on room layers.
// Tile data is the platform's packed form: the tile index in the low 19 bits, then mirror, flip and rotate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
inline int tile_get_index(int data) { return data & kTileIndexMask; }
inline int tile_set_index(int data, int index) { return (data & ~kTileIndexMask) | (index & kTileIndexMask); }
inline bool tile_get_mirror(int data) { return (data & kTileMirror) != 0; }
inline bool tile_get_flip(int data) { return (data & kTileFlip) != 0; }

// A tilemap of width x height cells, all empty, on `layer` (the room layer's id) at room position (x, y).
int tilemap_create(int layer, double x, double y, int tileset, int width, int height);
void tilemap_destroy(int tilemap);
bool tilemap_exists(int tilemap);
int tilemap_get_width(int tilemap);
int tilemap_get_height(int tilemap);
int tilemap_get_tileset(int tilemap);
int tilemap_get_layer(int tilemap);
// Tile data of a cell, -1 when the cell or map does not exist.
int tilemap_get(int tilemap, int cx, int cy);
// False when the cell or map does not exist.
bool tilemap_set(int tilemap, int data, int cx, int cy);
// The tilemaps of a layer in creation order.
std::vector<int> tilemaps_on_layer(int layer);
// Destroys the tilemaps of a layer / of every layer (a room change).
void tilemaps_clear_layer(int layer);
void tilemaps_clear();

void draw_tilemap(int tilemap, double x, double y);
// Draws every tilemap of a layer at its own position.
void draw_tilemaps_of_layer(int layer);

}  // namespace engine
