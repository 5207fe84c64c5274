// The layers of the current room: named, ordered by depth (greater depth draws first), each holding instances
// and optionally a background and tilemaps. Layer ids are given out per room; a room change rebuilds the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace engine {

// A background element of a layer: a colour fill (or a sprite) drawn over the whole room.
struct LayerBackground {
    int id = -1;
    int sprite = -1;
    uint32_t blend = 0xFFFFFF;  // 0xBBGGRR
    double alpha = 1;
    bool visible = true;
    bool htiled = false;
    bool vtiled = false;
    bool stretch = false;
};

// A grid of tiles from a tile set, placed at a room position. A cell value is the tile index (0: empty).
struct Tilemap {
    int id = -1;
    int tileset = -1;
    double x = 0;
    double y = 0;
    int columns = 0;
    int rows = 0;
    std::vector<uint32_t> cells;  // row by row
};

struct Layer {
    LayerId id = no_layer;
    std::string name;
    double depth = 0;
    bool visible = true;
    std::vector<LayerBackground> backgrounds;
    std::vector<Tilemap> tilemaps;
    // The layer's effect handle, -1 when none (the graphics layer gives the handles).
    int fx = -1;
};

// -1 when the current room has no layer of that name.
LayerId layer_get_id(std::string_view name);
bool layer_exists(LayerId layer);
// The layer's depth; an unknown layer raises an error.
double layer_get_depth(LayerId layer);
void layer_depth(LayerId layer, double depth);
std::string layer_get_name(LayerId layer);
bool layer_get_visible(LayerId layer);
void layer_set_visible(LayerId layer, bool visible);
// Adds a layer to the current room (a name may be empty).
LayerId layer_create(double depth, std::string_view name = {});
// The layer or nullptr; the pointer stays valid until a layer is created or the room changes.
Layer* layer_find(LayerId layer);
// The current room's layers, in the order the room defines them.
const std::vector<Layer>& room_layers();

// Layer effects (-1 means none).
int layer_get_fx(LayerId layer);
void layer_set_fx(LayerId layer, int fx);
void layer_clear_fx(LayerId layer);

// Background elements.
int layer_background_get_id(LayerId layer);  // the layer's first background, -1 when none
int layer_background_create(LayerId layer, int sprite);
LayerBackground* layer_background_find(int background);
void layer_background_blend(int background, uint32_t colour);
void layer_background_visible(int background, bool visible);

// Tilemaps.
int layer_tilemap_create(LayerId layer, double x, double y, int tileset, int columns, int rows);
Tilemap* tilemap_find(int tilemap);
// Sets one cell; false outside the map.
bool tilemap_set(int tilemap, uint32_t tile, int column, int row);
uint32_t tilemap_get(int tilemap, int column, int row);

// Replaces the current room's layers (used when a room starts).
void layers_reset(std::vector<Layer> layers);

}  // namespace engine
