/*
 * Converts a Level into a Terrain. _level_generate_terrain builds one TerrainCell per level cell
 * through level_cell_dump, which sets traversability from the cell's type and runs the type's dump
 * callback. level_dump then lays ground tiles through _terrain_dump_ground_tiles unless the run is
 * automatic.
 */
#include "world/level_dump.h"

#include "engine/layer.h"
#include "world/world_log.h"
#include "world/ground_tileset.h"
#include "world/level_cell_type.h"

namespace qm {

std::shared_ptr<Terrain> level_dump(const Level& level, bool is_auto_run) {
    auto terrain = _level_generate_terrain(level);
    if (!is_auto_run) _terrain_dump_tiles(*terrain);
    return terrain;
}

std::shared_ptr<Terrain> _level_generate_terrain(const Level& level) {
    std::vector<std::vector<TerrainCell>> cells(level.height);
    for (int cy = 0; cy < level.height; ++cy) {
        cells[cy].reserve(level.width);
        // Reads level.cells[cy][cx] for every cx below width, relying on Level padding every row
        // to width cells.
        for (int cx = 0; cx < level.width; ++cx) cells[cy].push_back(level_cell_dump(level, level.cells[cy][cx]));
    }
    // The terrain is made only after every callback ran: a callback reaches only its own cell and the level.
    auto terrain = std::make_shared<Terrain>();
    terrain->cells = std::move(cells);
    terrain->width = level.width;
    terrain->height = level.height;
    return terrain;
}

TerrainCell level_cell_dump(const Level& level, const LevelCell& cell) {
    // cell.type must not be null. A type without a callback still yields a cell with its
    // traversability.
    TerrainCell terrain_cell(cell.cx, cell.cy, cell.type->is_traversable);
    if (cell.type->dump_callback) cell.type->dump_callback(level, terrain_cell);
    return terrain_cell;
}

void _terrain_dump_tiles(const Terrain& terrain) { _terrain_dump_ground_tiles(terrain); }

void _terrain_dump_ground_tiles(const Terrain& terrain) {
    const engine::LayerId layer = engine::layer_get_id("Ground");
    if (layer == engine::no_layer) {
        world_log_error("The room has no layer \"Ground\": the level's ground tiles are left out.");
        return;
    }
    const int tilemap =
        engine::layer_tilemap_create(layer, 0, 0, ground_tileset_asset, terrain.width, terrain.height);
    // Only the interior is tiled: the outer ring of cells is never set, and a tile index of 0 is
    // skipped.
    for (int cx = 1; cx <= terrain.width - 2; ++cx) {
        for (int cy = 1; cy <= terrain.height - 2; ++cy) {
            const int tile = ground_tile_at(GTS_Grass, terrain, cx, cy);
            if (tile == 0) continue;
            // The fresh map's cells are plain empty tiles, so replacing the index gives a plain tile.
            engine::tilemap_set(tilemap, static_cast<uint32_t>(tile), cx, cy);
        }
    }
}

}  // namespace qm
