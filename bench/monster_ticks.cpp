// Trial ticks of a level crowded with monsters and food: the cost of the monsters' guarding and exploring picks,
// their path planning on each new cell and their walking. Reports simulated ticks per second of wall time.
#include <benchmark/benchmark.h>

#include "trial_world_setup.h"

#include <memory>
#include <string>
#include <vector>

#include "creatures/creature_objects.h"
#include "creatures/creature_pathfinding.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "presentation/obj_foliage.h"
#include "startup/config_loader.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace {

// 32 by 16 cells: 40 monsters, 12 food, rocks, sand and holes.
const std::vector<std::string> kMonsterLevel = {
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    "x m  m   f   m  m   ss  m   m  x",
    "x  ss  m   rr   m  f   m  rr   x",
    "x m  m   m  ss   m   m   f  m  x",
    "x  f   rr  m   m   ss  m   m   x",
    "x m  m   ss  f   m   rr   m  m x",
    "x  m   m   m  rr   f   m  ss   x",
    "x rr  f   m   m  ss   m   f  m x",
    "x  m  ss  m  f   m   rr  m   m x",
    "x m   m  rr   m   f  m  ss   f x",
    "x  f  m   m  ss   m   m  rr  m x",
    "x m  rr  m   f  m  ss   m   m  x",
    "x  m   m  ss   m   rr  f   m   x",
    "x m  f   m   m  rr   m   ss  m x",
    "x  m   m   ss   m  f  m   m  f x",
    "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};

// 600 ticks (ten configured seconds) per iteration, on a fresh trial each time.
void BM_MonsterTicks(benchmark::State& state) {
    if (!bench::set_up_trial_world()) {
        state.SkipWithError("The shipped configuration could not be loaded.");
        return;
    }
    std::vector<std::string> warnings;
    const auto level = std::make_shared<const qm::Level>(qm::level_from_lines(kMonsterLevel, "monsters", warnings));
    constexpr int kTicks = 600;
    double seed = 1;
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qm::Trial = engine::instance_create_depth_as<qm::obj_trial>(0, 0, 0, engine::obj::obj_trial);
        qm::Trial->initialize(level, seed, true, -1, 0);
        state.ResumeTiming();
        for (int i = 0; i < kTicks; ++i) qm::Trial->ticker.tick();
        ticks += kTicks;
        state.PauseTiming();
        qm::Trial = nullptr;
        engine::instances_end_room();
        engine::instances_collect();
        seed += 1;
        state.ResumeTiming();
    }
    state.counters["ticks_per_second"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonsterTicks)->Unit(benchmark::kMillisecond);

}  // namespace
