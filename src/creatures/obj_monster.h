// The world's predator. Each tick it hunts the human it has in sight (walking to a cell next to it and
// attacking when ready and in range), else guards the food it has chosen (walking to random cells around it),
// else, when no food is left, explores random cells within its range. Every decision draws from the ticker's
// generator.
#pragma once

#include "creatures/obj_creature.h"
#include "world/terrain.h"

namespace qm {

// Ticks of guarding or exploring one cell: a draw from this range, plus the tick of the draw.
inline constexpr double kMonsterRepickMinTicks = 120;
inline constexpr double kMonsterRepickMaxTicks = 240;

class obj_monster : public obj_creature {
public:
    engine::InstanceId target_creature = engine::noone;
    engine::InstanceId target_food = engine::noone;
    const TerrainCell* target_cell_around_food = nullptr;
    double target_food_cell_timer = 0;
    double exploration_timer = 0;
    const TerrainCell* target_explore_cell = nullptr;
    double movement_speed = 0;
    double exploration_movement_speed = 0;
    double sight_range = 0;
    double exploration_range = 0;

    void on_create() override;
    void on_monster_tick(double tick, Rng& rng);

    // A random walkable cell of the 7 by 7 block around the food's cell (cut at the terrain's edges); nullptr
    // when there is none, and then nothing is drawn.
    const TerrainCell* find_pathfinding_target_around_food(const engine::Instance& food, Rng& rng) const;
    // A random walkable cell within the exploration range of the monster's cell, in whole cells.
    const TerrainCell* find_exploring_pathfinding_target(Rng& rng) const;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
