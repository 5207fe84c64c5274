// A whole auto-run trial on a crowded level (many AI humans, monsters and food) with the shipped configuration:
// the cost of the humans' decisions, re-evaluations, path walking and fights per simulated trial. Reports the
// simulated ticks per second of wall time.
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
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "humans/traits_report.h"
#include "presentation/fx_speech_bubble.h"
#include "presentation/obj_foliage.h"
#include "startup/config_loader.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/trial_result.h"
#include "trial/waiters.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace {

// 20 by 12 cells: one player, 14 AI humans of several types, 10 monsters, 22 food, rocks, sand and holes.
const std::vector<std::string> kCrowdedLevel = {
    "xxxxxxxxxxxxxxxxxxxx",
    "x f  h   m  f   h fx",
    "x  ss  0  rr   f   x",
    "x p ss  f   h  m  1x",
    "x  f  h   ss  f  x x",
    "x r  m  f  ss   h  x",
    "x  h  f   2  m  f  x",
    "x f  rr  h   f   m x",
    "x  m   f  ss  h  f x",
    "x h  f  m   3 f  h x",
    "x  f  h  f   m  f  x",
    "xxxxxxxxxxxxxxxxxxxx"};

void BM_CrowdedAutoRunTrial(benchmark::State& state) {
    if (!bench::set_up_trial_world()) {
        state.SkipWithError("The shipped configuration could not be loaded.");
        return;
    }
    if (!engine::object_info(engine::obj::obj_monster).factory) {
        state.SkipWithError("This build has no monsters.");
        return;
    }
    std::vector<std::string> warnings;
    const auto level = std::make_shared<const qm::Level>(qm::level_from_lines(kCrowdedLevel, "crowded", warnings));
    const auto traits = std::make_shared<qm::PersonalityTraits>(qm::PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    double seed = 1;
    double ticks = 0;
    for (auto _ : state) {
        qm::Trial = engine::instance_create_depth_as<qm::obj_trial>(0, 0, 0, engine::obj::obj_trial);
        qm::Trial->initialize(level, seed, true, -1, 0);
        const auto outcome = qm::Trial->start(traits);
        benchmark::DoNotOptimize(outcome.result);
        ticks += qm::Trial->ticker.spent_ticks;
        state.PauseTiming();
        qm::Trial = nullptr;
        engine::instances_end_room();
        engine::instances_collect();
        seed += 1;
        state.ResumeTiming();
    }
    state.counters["ticks_per_second"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["ticks_per_trial"] = ticks / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdedAutoRunTrial)->Unit(benchmark::kMillisecond);

}  // namespace
