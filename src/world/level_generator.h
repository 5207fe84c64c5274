// The random level generator: an island of open ground with rock outcrops and sand patches inside a disc around
// the grid's centre, holes outside it, one player cell near the centre and the requested monsters, food and AI
// humans on free cells. Every random choice comes from the caller's Rng in a fixed order, so the same arguments
// and generator state give the same level and leave the generator in the same state.
#pragma once

#include <optional>
#include <vector>

#include "random/random_deck.h"
#include "random/rng.h"
#include "world/level.h"

namespace qm {

using LevelGrid = std::vector<std::vector<LevelCell>>;

// Attempts at most this many times; nullopt when every attempt was rejected.
inline constexpr int level_generator_attempts = 999;

std::optional<Level> generate_level(int width, int height, int num_monsters, int num_food, int num_humans,
                                    int num_sand, Rng& rng);

// One attempt: nullopt when the open ground is empty or split, when the clean-up sweeps never settle, when the
// sand cannot spread as far as asked, or when no cell is free for the player.
std::optional<Level> _try_generate_level(int width, int height, int num_monsters, int num_food, int num_humans,
                                         int num_sand, Rng& rng);

// The grid with holes on its border and empty cells inside.
LevelGrid _levgen_create_level_base(int width, int height);
// Flips empty cells and holes that are only one cell thick until a sweep changes nothing. False when the
// sweeps cannot settle: the grid came back to the state of two sweeps before (it would flip back and forth for
// ever), or more sweeps than the grid has cells were made.
bool _levgen_cleanup_sweeps(LevelGrid& cells, int width, int height);
// Turns min(num_sand, empty cells) - 1 empty cells into sand in up to three patches. False when the patches
// can no longer grow (no empty cell next to sand is left) before the number is reached.
bool _levgen_generate_sand(LevelGrid& cells, int width, int height, int num_sand, Rng& rng);
// At least one traversable cell, and all of them connected through side neighbours.
bool _levgen_check_terrain_validity(const LevelGrid& cells, int width, int height);
// The number of traversable cells connected to start_cell through side neighbours, start_cell included.
int _levgen_flood_fill_traversable_cells(const LevelGrid& cells, int width, int height, const LevelCell& start_cell);
// Makes a random empty cell as near to the centre as there is the player's cell; false when no cell is empty.
bool _levgen_spawn_player(const std::vector<LevelCell*>& cells, int width, int height, Rng& rng);
// Turns up to `count` empty cells dealt by the deck into cell_type; stops when a whole deck's worth of draws
// finds no empty cell.
void _levgen_spawn_things(RandomDeck<LevelCell*>& deck, const LevelCellType* cell_type, int count, Rng& rng);

// The grid's cells row by row, each row from the left.
std::vector<LevelCell*> _levgen_flatten(LevelGrid& cells);

}  // namespace qm
