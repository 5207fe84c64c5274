// Turning a level into a trial's world: one terrain cell per level cell, each cell type spawning what its cells
// stand for (row by row from the top, each row from the left, which is also the order in which the entities
// act within a tick), and, outside auto-runs, the autotiled ground tilemap on the room's "Ground" layer.
#pragma once

#include <memory>

#include "world/level.h"
#include "world/terrain.h"

namespace qm {

// The trial's terrain, with every cell's entities spawned; the ground tiles are laid unless is_auto_run.
std::shared_ptr<Terrain> level_dump(const Level& level, bool is_auto_run);
// The terrain with every cell's entities spawned, no tiles.
std::shared_ptr<Terrain> _level_generate_terrain(const Level& level);
// The terrain cell of one level cell, after its type's spawn callback has run.
TerrainCell level_cell_dump(const Level& level, const LevelCell& cell);
void _terrain_dump_tiles(const Terrain& terrain);
// Creates the ground tilemap on the current room's "Ground" layer and sets its tiles from GTS_Grass.
void _terrain_dump_ground_tiles(const Terrain& terrain);

// Tileset asset of the ground art.
inline constexpr int ground_tileset_asset = 0;

}  // namespace qm
