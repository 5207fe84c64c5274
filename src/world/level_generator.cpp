/*
 * Generates random levels. Each attempt starts from an empty grid ringed by holes and punches
 * holes where Perlin noise is high and everywhere outside a centred disc. It then smooths the hole
 * pattern, grows sand, and rejects the grid unless its traversable cells are connected. Finally it
 * turns inner holes into rocks, places the player near the centre, and then places monsters, food
 * and humans. Any failing step yields nullopt, and generate_level retries up to
 * level_generator_attempts times with the same Rng.
 */
#include "world/level_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/compare.h"
#include "engine/maths.h"
#include "world/level_cell_type.h"
#include "world/perlin_noise.h"

namespace qm {

namespace {

struct Disc {
    double centre_x;
    double centre_y;
    double radius;

    // Example: a 20 by 10 level has its centre at (10, 5) and radius 9, so cells 9 or more from
    // the centre become holes. The radius follows the longer side, so along the shorter one the
    // border does the cutting.
    Disc(int width, int height)
        : centre_x(width / 2.0), centre_y(height / 2.0), radius(std::max(width, height) / 2.0 - 1) {}

    double distance(const LevelCell& cell) const {
        return engine::point_distance(centre_x, centre_y, cell.cx, cell.cy);
    }
};

bool is_traversable(const LevelCell& cell) { return cell.type->is_traversable; }

}  // namespace

// Example: 4 by 3 gives empty cells only at (1, 1) and (2, 1); every other cell lies on the border
// and is a hole.
LevelGrid _levgen_create_level_base(int width, int height) {
    LevelGrid cells(static_cast<std::size_t>(std::max(height, 0)));
    for (int cy = 0; cy < height; ++cy) {
        cells[cy].reserve(static_cast<std::size_t>(std::max(width, 0)));
        for (int cx = 0; cx < width; ++cx) {
            const bool border = cx == 0 || cy == 0 || cx == width - 1 || cy == height - 1;
            cells[cy].emplace_back(cx, cy, border ? LCT_hole : LCT_empty);
        }
    }
    return cells;
}

std::vector<LevelCell*> _levgen_flatten(LevelGrid& cells) {
    std::vector<LevelCell*> flat;
    for (auto& row : cells)
        for (auto& cell : row) flat.push_back(&cell);
    return flat;
}

// A sweep visits interior cells row by row, updating in place, so later cells see earlier flips.
// An empty or hole cell with no neighbour of its own type left or right, or none above or below,
// flips to the other type, which removes lines and spurs one cell thick. Sweeps repeat until one
// changes nothing; returning to the state of two sweeps back, or exceeding width * height + 2
// sweeps, fails the attempt.
bool _levgen_cleanup_sweeps(LevelGrid& cells, int width, int height) {
    const auto snapshot = [&] {
        std::vector<const LevelCellType*> types;
        types.reserve(static_cast<std::size_t>(width) * height);
        for (const auto& row : cells)
            for (const auto& cell : row) types.push_back(cell.type);
        return types;
    };
    const long max_sweeps = static_cast<long>(width) * height + 2;
    std::vector<const LevelCellType*> before_previous;  // the state two sweeps back
    std::vector<const LevelCellType*> previous = snapshot();
    bool changed = true;
    for (long sweep = 0; changed; ++sweep) {
        if (sweep >= max_sweeps) return false;
        changed = false;
        for (int cy = 1; cy <= height - 2; ++cy) {
            for (int cx = 1; cx <= width - 2; ++cx) {
                LevelCell& cell = cells[cy][cx];
                const LevelCellType* t = cell.type;
                if (t != LCT_empty && t != LCT_hole) continue;
                const int horizontal = (cells[cy][cx - 1].type == t) + (cells[cy][cx + 1].type == t);
                const int vertical = (cells[cy - 1][cx].type == t) + (cells[cy + 1][cx].type == t);
                if (horizontal == 0 || vertical == 0) {
                    cell.type = t == LCT_empty ? LCT_hole : LCT_empty;
                    changed = true;
                }
            }
        }
        if (!changed) break;
        std::vector<const LevelCellType*> now = snapshot();
        // Back where it was two sweeps ago: the sweeps flip the same cells back and forth for ever.
        if (now == before_previous) return false;
        before_previous = std::move(previous);
        previous = std::move(now);
    }
    return true;
}

bool _levgen_generate_sand(LevelGrid& cells, int width, int height, int num_sand, Rng& rng) {
    std::vector<LevelCell*> flat = _levgen_flatten(cells);
    std::vector<LevelCell*> empties;
    for (LevelCell* cell : flat)
        if (cell->type == LCT_empty) empties.push_back(cell);
    RandomDeck<LevelCell*> deck_a = random_deck_from_array(empties);
    // The target is one below the smaller of num_sand and the number of empty cells. num_sand 10
    // with 50 empty cells aims for 9: up to 3 random seeds, the rest grown. num_sand 0 gives -1,
    // so no sand is placed and this returns true.
    const int target = std::min(num_sand, static_cast<int>(empties.size())) - 1;

    int count = 0;
    for (int seed = 0; seed < 3 && count < target; ++seed) {
        deck_a.draw_one(rng)->type = LCT_sand;
        ++count;
    }
    if (count >= target) return true;

    RandomDeck<LevelCell*> deck_b = random_deck_from_array(flat);
    // Any 2 * n consecutive draws hold a whole cycle of the deck; a whole cycle without a conversion means no
    // empty cell touches sand any more, and nothing can change that.
    const long stuck_after = 2L * static_cast<long>(flat.size());
    long misses = 0;
    while (count < target) {
        LevelCell* cell = deck_b.draw_one(rng);
        bool grows = false;
        // Only an empty cell with sand directly left, right, above or below turns to sand, so sand
        // spreads outward from the seeds.
        if (cell->type == LCT_empty) {
            const int cx = cell->cx, cy = cell->cy;
            grows = (cx > 0 && cells[cy][cx - 1].type == LCT_sand) ||
                    (cx < width - 1 && cells[cy][cx + 1].type == LCT_sand) ||
                    (cy > 0 && cells[cy - 1][cx].type == LCT_sand) ||
                    (cy < height - 1 && cells[cy + 1][cx].type == LCT_sand);
        }
        if (grows) {
            cell->type = LCT_sand;
            ++count;
            misses = 0;
        } else if (++misses >= stuck_after) {
            return false;
        }
    }
    return true;
}

// Marks cells by flat index cy * width + cx and keeps every reached cell in the queue, so the
// queue's final size is the number of traversable cells orthogonally connected to the start, start
// included.
int _levgen_flood_fill_traversable_cells(const LevelGrid& cells, int width, int height, const LevelCell& start_cell) {
    // Only the number of reached cells matters, so a breadth-first walk stands in for the nearest-first one.
    std::vector<char> reached(static_cast<std::size_t>(width) * height, 0);
    std::vector<const LevelCell*> queue;
    const auto index = [width](const LevelCell& c) { return static_cast<std::size_t>(c.cy) * width + c.cx; };
    reached[index(start_cell)] = 1;
    queue.push_back(&start_cell);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const LevelCell& cell = *queue[next];
        const int cx = cell.cx, cy = cell.cy;
        const LevelCell* neighbours[4] = {
            cx > 0 ? &cells[cy][cx - 1] : nullptr,
            cy > 0 ? &cells[cy - 1][cx] : nullptr,
            cx < width - 1 ? &cells[cy][cx + 1] : nullptr,
            cy < height - 1 ? &cells[cy + 1][cx] : nullptr,
        };
        for (const LevelCell* n : neighbours) {
            if (!n || !is_traversable(*n) || reached[index(*n)]) continue;
            reached[index(*n)] = 1;
            queue.push_back(n);
        }
    }
    return static_cast<int>(queue.size());
}

bool _levgen_check_terrain_validity(const LevelGrid& cells, int width, int height) {
    int count = 0;
    const LevelCell* last = nullptr;
    for (const auto& row : cells) {
        for (const auto& cell : row) {
            if (!is_traversable(cell)) continue;
            ++count;
            last = &cell;
        }
    }
    if (count == 0) return false;
    // Valid only when a walk from one traversable cell reaches all of them; sand counts as
    // traversable. A grid with no traversable cell is invalid.
    return _levgen_flood_fill_traversable_cells(cells, width, height, *last) == count;
}

bool _levgen_spawn_player(const std::vector<LevelCell*>& cells, int width, int height, Rng& rng) {
    const std::vector<LevelCell*> shuffled = rng.rng_array_shuffled(cells);
    // The search widens its bound until it meets an empty cell; with none at all it could never end well.
    if (std::none_of(shuffled.begin(), shuffled.end(), [](const LevelCell* c) { return c->type == LCT_empty; }))
        return false;
    const Disc disc(width, height);
    // Bounds grow by one from 2, and each bound scans the shuffled cells. If the nearest empty
    // cell is 3.4 from the centre, bounds 2 and 3 find nothing, and bound 4 takes the first empty
    // cell within 4 in shuffled order.
    for (double bound = 2; engine::lt(bound, 999999); bound += 1) {
        for (LevelCell* cell : shuffled) {
            if (cell->type == LCT_empty && engine::le(disc.distance(*cell), bound)) {
                cell->type = LCT_player;
                return true;
            }
        }
    }
    return false;
}

// Each thing gets at most as many draws as the deck holds; when none yields an empty cell, this
// thing and all later ones of the type are dropped and the level is still returned. The three
// calls share one deck, so the later types get only the cells left over.
void _levgen_spawn_things(RandomDeck<LevelCell*>& deck, const LevelCellType* cell_type, int count, Rng& rng) {
    for (int thing = 0; thing < count; ++thing) {
        bool placed = false;
        const std::size_t draws = deck.get_size();
        for (std::size_t d = 0; d < draws; ++d) {
            LevelCell* cell = deck.draw_one(rng, nullptr);
            if (cell && cell->type == LCT_empty) {
                cell->type = cell_type;
                placed = true;
                break;
            }
        }
        if (!placed) return;
    }
}

std::optional<Level> _try_generate_level(int width, int height, int num_monsters, int num_food, int num_humans,
                                         int num_sand, Rng& rng) {
    // Negative sizes become 0; such a grid has no traversable cell and fails the validity check.
    width = std::max(width, 0);
    height = std::max(height, 0);
    LevelGrid cells = _levgen_create_level_base(width, height);
    const Disc disc(width, height);

    const PerlinGeneratorCpu2d noise(32, rng);
    for (auto& row : cells)
        for (auto& cell : row)
            if (engine::gt(noise.get(cell.cx / 4.0, cell.cy / 4.0), 0.65)) cell.type = LCT_hole;

    for (auto& row : cells)
        for (auto& cell : row)
            if (engine::ge(disc.distance(cell), disc.radius)) cell.type = LCT_hole;

    if (!_levgen_cleanup_sweeps(cells, width, height)) return std::nullopt;
    if (!_levgen_generate_sand(cells, width, height, num_sand, rng)) return std::nullopt;
    if (!_levgen_check_terrain_validity(cells, width, height)) return std::nullopt;

    // Holes strictly inside the disc become rocks, and those on or outside it stay holes. Both are
    // untraversable, so the connectivity checked above still holds.
    for (auto& row : cells)
        for (auto& cell : row)
            if (cell.type == LCT_hole && engine::lt(disc.distance(cell), disc.radius)) cell.type = LCT_rock;

    // The free list is taken before the player is placed. The player's cell stays in the deck but
    // is skipped, since placing a thing needs an empty cell.
    const std::vector<LevelCell*> flat = _levgen_flatten(cells);
    std::vector<LevelCell*> free_cells;
    for (LevelCell* cell : flat)
        if (cell->type == LCT_empty) free_cells.push_back(cell);
    RandomDeck<LevelCell*> deck = random_deck_from_array(free_cells);

    if (!_levgen_spawn_player(flat, width, height, rng)) return std::nullopt;
    _levgen_spawn_things(deck, LCT_monster, num_monsters, rng);
    _levgen_spawn_things(deck, LCT_food, num_food, rng);
    _levgen_spawn_things(deck, LCT_human_random, num_humans, rng);

    return Level(std::nullopt, std::move(cells));
}

std::optional<Level> generate_level(int width, int height, int num_monsters, int num_food, int num_humans,
                                    int num_sand, Rng& rng) {
    for (int attempt = 0; attempt < level_generator_attempts; ++attempt) {
        if (auto level = _try_generate_level(width, height, num_monsters, num_food, num_humans, num_sand, rng))
            return level;
    }
    return std::nullopt;
}

}  // namespace qm
