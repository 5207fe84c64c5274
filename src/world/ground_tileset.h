// Ground tilesets: which tile of the ground art stands for each shape of the grass edge, and the autotiling rule
// that picks a cell's tile from which of its eight neighbours have ground.
#pragma once

namespace qm {

struct Terrain;

// Tile indices of the tileset image, one per edge shape; 0 is the empty tile.
struct GroundTileset {
    int top_left = 0;
    int top_mid = 0;
    int top_right = 0;
    int mid_left = 0;
    int mid_mid = 0;
    int mid_right = 0;
    int bot_left = 0;
    int bot_mid = 0;
    int bot_right = 0;
    int corner_top_left = 0;
    int corner_top_right = 0;
    int corner_bot_left = 0;
    int corner_bot_right = 0;
    int bridge_hor_left = 0;
    int bridge_hor_mid = 0;
    int bridge_hor_right = 0;
    int bridge_ver_top = 0;
    int bridge_ver_mid = 0;
    int bridge_ver_bot = 0;
    int bridge_corner_top_left = 0;
    int bridge_corner_top_right = 0;
    int bridge_corner_bot_left = 0;
    int bridge_corner_bot_right = 0;
    int island = 0;
};

// The grass tileset every trial's ground uses; set by initialize_tilesets.
extern GroundTileset GTS_Grass;

// Builds GTS_Grass. Runs once at start-up; a second call reports itself and builds it again.
void initialize_tilesets();

// Which of a cell's neighbours have ground.
struct GroundNeighbours {
    bool left = false, right = false, above = false, below = false;
    bool above_left = false, above_right = false, below_left = false, below_right = false;
};

// The tile for a cell with ground, given its neighbours.
int ground_tile_for(const GroundTileset& tileset, const GroundNeighbours& n);

// The tile of the inner cell (cx, cy) of a terrain (1 <= cx <= width - 2, 1 <= cy <= height - 2): 0 when the
// cell has no ground, else the tile its neighbours choose. Cells of the outer ring always give 0.
int ground_tile_at(const GroundTileset& tileset, const Terrain& terrain, int cx, int cy);

}  // namespace qm
