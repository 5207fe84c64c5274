/*
 * Keeps the current room's layers, with their backgrounds and tilemaps, in one function-local
 * state shared by every function here. Layer lookups scan the list and compare ids, and
 * backgrounds and tilemaps are found by scanning every layer. Ids come from three counters that
 * only increase, and layers_reset gives a new room's layers fresh ids from them.
 */
#include "engine/layer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/rvalue.h"

namespace engine {
namespace {

struct LayerState {
    std::vector<Layer> layers;
    // Ids never repeat within a run, so a layer id kept across a room change cannot name another room's layer.
    LayerId next_layer = 1;
    int next_background = 1;
    int next_tilemap = 1;
};

// Constructed on first use, so the order of static initialisers does not matter.
LayerState& state() {
    static LayerState s;
    return s;
}

// Used by the getters and setters that reject an unknown id: they throw PlatformError naming it,
// whereas the fx and background-id lookups return -1 instead.
Layer& require(LayerId layer) {
    Layer* found = layer_find(layer);
    if (!found) throw PlatformError(fmt::format("layer {} does not exist", layer));
    return *found;
}

}  // namespace

Layer* layer_find(LayerId layer) {
    for (Layer& l : state().layers)
        if (l.id == layer) return &l;
    return nullptr;
}

// A layer with an empty name is never matched, so an empty query returns no_layer. With duplicate
// names, the first layer in the list wins.
LayerId layer_get_id(std::string_view name) {
    for (const Layer& l : state().layers)
        if (!l.name.empty() && l.name == name) return l.id;
    return no_layer;
}

bool layer_exists(LayerId layer) { return layer_find(layer) != nullptr; }

double layer_get_depth(LayerId layer) { return require(layer).depth; }

void layer_depth(LayerId layer, double depth) { require(layer).depth = depth; }

std::string layer_get_name(LayerId layer) { return require(layer).name; }

bool layer_get_visible(LayerId layer) { return require(layer).visible; }

void layer_set_visible(LayerId layer, bool visible) { require(layer).visible = visible; }

// push_back can reallocate the vector, so Layer pointers taken from layer_find before this call
// may no longer be valid.
LayerId layer_create(double depth, std::string_view name) {
    Layer l;
    l.id = state().next_layer++;
    l.name = std::string(name);
    l.depth = depth;
    state().layers.push_back(std::move(l));
    return state().layers.back().id;
}

const std::vector<Layer>& room_layers() { return state().layers; }

int layer_get_fx(LayerId layer) {
    const Layer* l = layer_find(layer);
    return l ? l->fx : -1;
}

void layer_set_fx(LayerId layer, int fx) { require(layer).fx = fx; }

void layer_clear_fx(LayerId layer) { require(layer).fx = -1; }

int layer_background_get_id(LayerId layer) {
    const Layer* l = layer_find(layer);
    if (!l || l->backgrounds.empty()) return -1;
    return l->backgrounds.front().id;
}

int layer_background_create(LayerId layer, int sprite) {
    Layer& l = require(layer);
    LayerBackground bg;
    bg.id = state().next_background++;
    bg.sprite = sprite;
    l.backgrounds.push_back(bg);
    return bg.id;
}

LayerBackground* layer_background_find(int background) {
    for (Layer& l : state().layers)
        for (LayerBackground& bg : l.backgrounds)
            if (bg.id == background) return &bg;
    return nullptr;
}

void layer_background_blend(int background, uint32_t colour) {
    if (LayerBackground* bg = layer_background_find(background)) bg->blend = colour;
}

void layer_background_visible(int background, bool visible) {
    if (LayerBackground* bg = layer_background_find(background)) bg->visible = visible;
}

// The size check comes before the layer lookup, so negative sizes throw even for an unknown layer.
// Every cell starts at 0, the empty tile, so a 4×3 map gets 12 zeros.
int layer_tilemap_create(LayerId layer, double x, double y, int tileset, int columns, int rows) {
    if (columns < 0 || rows < 0) throw PlatformError("layer_tilemap_create: negative size");
    Layer& l = require(layer);
    Tilemap map;
    map.id = state().next_tilemap++;
    map.tileset = tileset;
    map.x = x;
    map.y = y;
    map.columns = columns;
    map.rows = rows;
    map.cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    l.tilemaps.push_back(std::move(map));
    return l.tilemaps.back().id;
}

Tilemap* tilemap_find(int tilemap) {
    for (Layer& l : state().layers)
        for (Tilemap& map : l.tilemaps)
            if (map.id == tilemap) return &map;
    return nullptr;
}

// Cells are stored row by row: in a map 4 columns wide, column 1 of row 2 is cell 2×4+1 = 9. An
// unknown map or an out-of-range cell changes nothing.
bool tilemap_set(int tilemap, uint32_t tile, int column, int row) {
    Tilemap* map = tilemap_find(tilemap);
    if (!map || column < 0 || row < 0 || column >= map->columns || row >= map->rows) return false;
    map->cells[static_cast<std::size_t>(row) * map->columns + column] = tile;
    return true;
}

// Reads 0, the same as an empty cell, for an unknown map or a cell outside it.
uint32_t tilemap_get(int tilemap, int column, int row) {
    const Tilemap* map = tilemap_find(tilemap);
    if (!map || column < 0 || row < 0 || column >= map->columns || row >= map->rows) return 0;
    return map->cells[static_cast<std::size_t>(row) * map->columns + column];
}

// Any ids already in the given layers are replaced with fresh ones, so ids never repeat across
// rooms and the caller need not set them.
void layers_reset(std::vector<Layer> layers) {
    for (Layer& l : layers) {
        l.id = state().next_layer++;
        for (LayerBackground& bg : l.backgrounds) bg.id = state().next_background++;
        for (Tilemap& map : l.tilemaps) map.id = state().next_tilemap++;
    }
    state().layers = std::move(layers);
}

}  // namespace engine
