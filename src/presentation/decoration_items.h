// The looks of rock and foliage decorations: a dozen small sprites scattered over a cell from fixed base
// positions with random jitter, dropped near sides that border a hole or the level's edge, drawn from the
// decoration's own generator so a cell of a level always looks the same.
#pragma once

#include <array>
#include <vector>

#include "random/rng.h"

namespace qm {

struct Level;

struct RockItem {
    int sprite = -1;
    double xx = 0;      // offset from the drawing point, room pixels
    double yy = 0;      // downwards positive
    double xscale = 1;  // -1 mirrored, 1 not
};

struct FoliageItem {
    int sprite = -1;
    double xx = 0;
    double yy = 0;
    double xscale = 1;
    int blend = 0xFFFFFF;  // tint, 0xBBGGRR
};

// A base position as fractions of the cell.
struct DecorationPosition {
    double xx = 0;
    double yy = 0;
};

// The twelve base positions, xx outer (0.2 to 0.8), yy inner (0.3 to 1.1), in this order.
const std::vector<DecorationPosition>& decoration_positions();

// Whether the cell's neighbour on each side is a hole or lies outside the level.
struct DecorationHoleFlags {
    bool below = false;
    bool above = false;
    bool left = false;
    bool right = false;
};
DecorationHoleFlags decoration_hole_flags(const Level& level, int cx, int cy);

// The rock's own sprite (its first draw) and its items, sorted by yy.
int rock_sprite_draw(Rng& rng);
std::vector<RockItem> rock_items(const DecorationHoleFlags& holes, Rng& rng);
// The foliage's items, sorted by yy.
std::vector<FoliageItem> foliage_items(const DecorationHoleFlags& holes, Rng& rng);

inline constexpr std::array<int, 4> rock_sprites = {20, 29, 57, 55};
inline constexpr std::array<int, 4> foliage_sprites = {31, 0, 37, 1};
inline constexpr std::array<int, 4> foliage_blends = {8834283, 7384004, 6131363, 5340303};

}  // namespace qm
