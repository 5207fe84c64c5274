/*
 * Implements the monster's behaviour on the trial's tick. on_create loads its speeds, ranges,
 * damages and fight weights from the creature configurations and registers on_monster_tick with
 * the trial's ticker. Each tick it picks one of three branches: chase the human it has in sight,
 * move around its chosen food, or, when no food exists, explore. Movement goes through
 * creature_approach at a speed that is cut on sand. The two cell finders fill one shared candidate
 * buffer with walkable cells and take one of them with a single draw from the tick's generator.
 */
#include "creatures/obj_monster.h"

#include <cmath>
#include <vector>

#include "creatures/creature_configs.h"
#include "creatures/creature_fights.h"
#include "creatures/creature_pathfinding.h"
#include "creatures/creature_target_cells.h"
#include "engine/compare.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/saturating_integer.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "trial/obj_trial.h"
#include "trial/trial_log.h"

namespace qm {

namespace {

// Sprite assets: idle, walk, stand, attack, duck, hurt, exchange, dead.
constexpr int kIdle = 11;
constexpr int kWalk = 61;
constexpr int kAttack = 58;
constexpr int kDead = 44;

constexpr int kFoodBlockRadius = 3;  // cells on each side of the food's cell

// One candidate buffer shared by every monster's finders: overwritten from the front by each call and never
// shrunk, so picking a cell allocates nothing in steady state.
std::vector<const TerrainCell*>& candidate_cells() {
    // A function-local static is built on first use and lives for the whole program. Entries past
    // the count of the current call are left over from earlier, longer calls.
    static std::vector<const TerrainCell*> cells;
    return cells;
}

const Terrain& current_terrain() {
    // Every finder and tick reads the grid through here, so a missing trial or terrain stops the
    // work with an error instead of a null read.
    if (!trial_exists() || !Trial->terrain) throw engine::PlatformError("A monster acts only in a trial with a terrain.");
    return *Trial->terrain;
}

// Keeps a cell coordinate on the grid. With a size of 20, -2 becomes 0 and 23 becomes 19.
int clamp_cell(int value, int size) { return static_cast<int>(engine::clamp(value, 0, size - 1)); }

// The candidate at a random index below n: one draw, none when there is no candidate.
const TerrainCell* pick(std::size_t n, Rng& rng) {
    if (n == 0) return nullptr;
    // Using n as the upper bound keeps the stale entries past n out of the draw.
    return rng.rng_array_get_random(candidate_cells(), 0.0, static_cast<double>(n));
}

// Writes the n-th candidate over a stale slot, or appends it when the buffer is shorter. With a
// buffer of 5 slots and n at 5, the buffer grows to 6 and n becomes 6.
void put_candidate(std::size_t& n, const TerrainCell* cell) {
    std::vector<const TerrainCell*>& buffer = candidate_cells();
    if (n < buffer.size()) {
        buffer[n] = cell;
    } else {
        buffer.push_back(cell);
    }
    ++n;
}

}  // namespace

void obj_monster::on_create() {
    // The creature's own setup runs first, so _creature_initialize and the fields below act on an
    // initialised creature.
    obj_creature::on_create();
    const GameConfigurations& c = creature_configs();
    _creature_initialize(c.monster_energy_max, c.monster_starting_energy);
    // Only the walk, attack and dead slots differ from idle.
    creature_sprites.set(kIdle, kWalk, kIdle, kAttack, kIdle, kIdle, kIdle, kDead);
    shadow_radius = 32;
    draw_outline = true;
    target_creature = engine::noone;
    target_food = engine::noone;
    target_cell_around_food = nullptr;
    // Both timers start at 0, so the first tick draws a timer and a target cell right away.
    target_food_cell_timer = 0;
    exploration_timer = 0;
    target_explore_cell = nullptr;
    movement_speed = c.monster_movement_speed;
    exploration_movement_speed = c.monster_exploration_movement_speed;
    sight_range = c.monster_sight_range;
    exploration_range = c.monster_exploration_range;
    // Clearing first leaves exactly these three weighted actions in the sampler.
    fight_action_sampler.clear();
    fight_action_sampler.add(FO_hit, c.monster_fight_hit_weight);
    fight_action_sampler.add(FO_miss, c.monster_fight_miss_weight);
    fight_action_sampler.add(FO_flee, c.monster_fight_flee_weight);
    // This only logs the problem. Creation goes on with the bad weights.
    if (engine::le(fight_action_sampler.total_weight, 0))
        trial_log_error("The total weight of fight actions (hit, miss, flee) is zero or negative! This will cause problems.");
    first_attack_damage = c.monster_first_attack_damage;
    normal_attack_damage = c.monster_normal_attack_damage;
    attacker_energy_gain = c.monster_attacker_energy_gain;
    // Registered after the creature's handler, so each tick the creature's runs first.
    Trial->ticker.on_tick(*this, [this](double tick, Rng* rng) {
        // The tick gives no generator before the trial is seeded, and every decision here needs
        // one.
        if (!rng) throw engine::PlatformError("A monster ticked before its trial was seeded.");
        on_monster_tick(tick, *rng);
    });
}

void obj_monster::on_monster_tick(double tick, Rng& rng) {
    // A monster at or below zero energy is destroyed and does nothing else that tick.
    if (engine::le(energy, 0)) {
        engine::instance_destroy(*this);
        return;
    }
    // A food that still exists stays the target even when another one is nearer.
    if (!engine::instance_exists(target_food)) target_food = engine::instance_nearest(x, y, engine::obj::obj_food);

    // Throws when there is no terrain. A position off the grid gives no cell, which leaves the
    // speed factor at 1.0.
    const Terrain& terrain = current_terrain();
    const TerrainCell* here = terrain.cell_at_room(x, y);
    // On sand with a multiplier of 0.5, a movement speed of 4 becomes 2.
    const double factor = here && here->is_sand ? creature_configs().monster_sand_move_speed_multiplier : 1.0;

    // A live prey takes over the whole tick, so food and exploration wait until the chase ends.
    if (engine::instance_exists(target_creature)) {
        const auto prey = engine::instance_get_as<obj_creature>(target_creature);
        if (!prey) throw engine::PlatformError("A monster's prey is not a creature.");
        // The test is strict, so prey at exactly sight_range counts as out of sight and is
        // dropped.
        if (!engine::lt(engine::point_distance(x, y, prey->x, prey->y), sight_range)) {
            target_creature = engine::noone;  // out of sight: stand this tick
            return;
        }
        // When the prey stands off the grid, the monster does not move but can still attack below.
        if (const TerrainCell* prey_cell = terrain.cell_at_room(prey->x, prey->y)) {
            creature_approach(*this, creature_find_pathfinding_adjacent_target_cell(*this, *prey_cell),
                              movement_speed * factor);
        }
        // The attack needs both readiness and range. It gets the tick and the generator so its
        // outcome draws from the same sequence as everything else.
        if (can_attack_creature() && creature_is_within_attack_range(*this, *prey)) attack_creature(*prey, tick, rng);
        return;
    }

    const engine::InstanceId nearest = engine::instance_nearest(x, y, engine::obj::obj_human);
    // When there is no human, the nearest id resolves to nothing and no target is set.
    if (const auto human = engine::instance_get(nearest)) {
        if (engine::lt(engine::point_distance(x, y, human->x, human->y), sight_range)) target_creature = nearest;
    }
    // A human just sighted is chased from the next tick on.
    if (engine::instance_exists(target_creature)) return;

    if (const auto food = engine::instance_get(target_food)) {
        // The timer counts down by one per tick and is redrawn only at zero or below. Drawing 150
        // at tick t brings it to 0 at tick t+150, so tick t+151 picks a new cell.
        if (engine::le(target_food_cell_timer, 0)) {
            target_food_cell_timer = rng.rng_irandom_range(kMonsterRepickMinTicks, kMonsterRepickMaxTicks);
            // This can be nullptr when the food's block has no walkable cell, and then the monster
            // stands still until the next redraw.
            target_cell_around_food = find_pathfinding_target_around_food(*food, rng);
        } else {
            target_food_cell_timer -= 1;
        }
        if (target_cell_around_food) creature_approach(*this, target_cell_around_food, exploration_movement_speed * factor);
    } else {
        // This branch runs only when no food instance was found, and it uses its own timer and
        // cell.
        if (engine::le(exploration_timer, 0)) {
            exploration_timer = rng.rng_irandom_range(kMonsterRepickMinTicks, kMonsterRepickMaxTicks);
            target_explore_cell = find_exploring_pathfinding_target(rng);
        } else {
            exploration_timer -= 1;
        }
        if (target_explore_cell) creature_approach(*this, target_explore_cell, exploration_movement_speed * factor);
    }
}

const TerrainCell* obj_monster::find_pathfinding_target_around_food(const engine::Instance& food, Rng& rng) const {
    const Terrain& terrain = current_terrain();
    const int fcx = room_cell(food.x);
    const int fcy = room_cell(food.y);
    // The block is cut at the grid's edges. Food in column 1 of a 20-wide grid gives columns 0 to
    // 4 instead of -2 to 4.
    const int cx1 = clamp_cell(fcx - kFoodBlockRadius, terrain.width);
    const int cy1 = clamp_cell(fcy - kFoodBlockRadius, terrain.height);
    const int cx2 = clamp_cell(fcx + kFoodBlockRadius, terrain.width);
    const int cy2 = clamp_cell(fcy + kFoodBlockRadius, terrain.height);
    std::size_t n = 0;
    // Columns form the outer loop and rows the inner one. That order fixes which cell each random
    // index picks, so changing it changes seeded runs.
    for (int cx = cx1; cx <= cx2; ++cx) {
        for (int cy = cy1; cy <= cy2; ++cy) {
            const TerrainCell& cell = terrain.cells[cy][cx];
            if (cell.is_traversable) put_candidate(n, &cell);
        }
    }
    return pick(n, rng);
}

const TerrainCell* obj_monster::find_exploring_pathfinding_target(Rng& rng) const {
    const Terrain& terrain = current_terrain();
    const int cx = room_cell(x);
    const int cy = room_cell(y);
    // The range is converted to whole cells, rounded down. A range of 3.5 cell sizes gives r = 3.
    const double r = std::floor(exploration_range / CELL_SIZE);
    if (std::isnan(r)) return nullptr;  // no cell lies within a range that is not a number
    // A range too large for the grid is cut by the clamps below; keep the arithmetic in range first.
    const int ri = engine::saturating_integer(r, -1, terrain.width + terrain.height);
    const int cx1 = clamp_cell(cx - ri, terrain.width);
    const int cy1 = clamp_cell(cy - ri, terrain.height);
    const int cx2 = clamp_cell(cx + ri, terrain.width);
    const int cy2 = clamp_cell(cy + ri, terrain.height);
    std::size_t n = 0;
    for (int ix = cx1; ix <= cx2; ++ix) {
        for (int iy = cy1; iy <= cy2; ++iy) {
            const TerrainCell& cell = terrain.cells[iy][ix];
            // The distance is measured in cell indices, which trims the square to a disc. With r =
            // 3, the offset (2, 2) at 2.83 is kept and (3, 1) at 3.16 is left out.
            if (engine::le(engine::point_distance(cx, cy, ix, iy), r) && cell.is_traversable) put_candidate(n, &cell);
        }
    }
    return pick(n, rng);
}

bool obj_monster::read_field(std::string_view name, engine::RValue& out) const {
    // Names of the creature are answered first, so the creature's fields win over any name
    // repeated below.
    if (obj_creature::read_field(name, out)) return true;
    if (name == "target_creature") out = static_cast<double>(target_creature);
    else if (name == "target_food") out = static_cast<double>(target_food);
    else if (name == "movement_speed") out = movement_speed;
    else if (name == "exploration_movement_speed") out = exploration_movement_speed;
    else if (name == "sight_range") out = sight_range;
    else if (name == "exploration_range") out = exploration_range;
    else if (name == "target_food_cell_timer") out = target_food_cell_timer;
    else if (name == "exploration_timer") out = exploration_timer;
    else return false;
    return true;
}

void obj_monster::field_names(std::vector<std::string>& names) const {
    obj_creature::field_names(names);
    // The names are appended after the creature's, in the same order as read_field lists them.
    names.insert(names.end(), {"target_creature", "target_food", "movement_speed", "exploration_movement_speed",
                               "sight_range", "exploration_range", "target_food_cell_timer", "exploration_timer"});
}

}  // namespace qm
