// What the level cell types spawn when a level becomes a trial's terrain. The entities belong to later
// subsystems; they are created through the engine's object table by object index, and set up through the small
// interfaces below, which their classes implement. The cell types read whether the current trial is an
// auto-run through a query the trial subsystem installs.
#pragma once

#include <functional>
#include <optional>

#include "random/rng.h"

namespace qm {

struct Level;
struct TerrainCell;

// Decoration objects (rocks on rock cells, foliage on sand cells) draw their looks from the Rng they are given.
class LevelDecoration {
public:
    virtual ~LevelDecoration() = default;
    virtual void initialize(const Level& level, Rng& rng) = 0;
};

// The AI human learns its type number (nullopt: a human of random type) right after it is created.
class HumanAiSpawnTarget {
public:
    virtual ~HumanAiSpawnTarget() = default;
    virtual void human_ai_initialize(std::optional<int> type_number) = 0;
};

// Whether the current trial is an auto-run, as its `is_auto_run` field reads now. The trial subsystem installs
// the query; without one, no trial is known to be an auto-run.
void set_current_trial_is_auto_run_query(std::function<bool()> query);
bool current_trial_is_auto_run();

// The decorations' generator seed: it depends only on the cell's position.
inline double decoration_seed(int cx, int cy) { return cy * 999.0 + cx; }

// The dump callbacks of the cell types.
void spawn_rock(const Level& level, TerrainCell& cell);
void spawn_sand(const Level& level, TerrainCell& cell);
void spawn_human_ai(TerrainCell& cell, std::optional<int> type_number);
void spawn_player(TerrainCell& cell);
void spawn_monster(TerrainCell& cell);
void spawn_food(TerrainCell& cell);

}  // namespace qm
