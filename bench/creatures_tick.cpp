// Ticks of crowded levels: the cost of one simulation tick (every creature's, monster's and human's handler,
// their path planning and walking, fights and eating) as the crowd grows, on a 40 by 24 level with the shipped
// configuration; and the per-frame presentation of the same crowd in a shown trial (every creature's End Step
// and Draw; drawing is headless, so this is the presentation logic alone).
#include <benchmark/benchmark.h>

#include "trial_world_setup.h"

#include <memory>
#include <string>
#include <vector>

#include "creatures/creature_objects.h"
#include "creatures/creature_pathfinding.h"
#include "creatures/obj_creature.h"
#include "engine/console.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "presentation/fx_speech_bubble.h"
#include "presentation/obj_foliage.h"
#include "random/rng.h"
#include "startup/config_loader.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "trial/trial_result.h"
#include "trial/waiters.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace {

// A 40 by 24 level walled by holes, with a few rocks and sand patches, one player and `crowd` each of monsters,
// food and AI humans on free cells chosen by a fixed generator (the same level every run).
std::shared_ptr<const qm::Level> crowded_level(int crowd) {
    constexpr int w = 40, h = 24;
    std::vector<std::string> rows(h, std::string(w, ' '));
    for (int x = 0; x < w; ++x) rows[0][x] = rows[h - 1][x] = 'x';
    for (int y = 0; y < h; ++y) rows[y][0] = rows[y][w - 1] = 'x';
    qm::Rng rng(12345);
    auto free_cell = [&](char c) {
        for (;;) {
            const int x = static_cast<int>(rng.rng_irandom_range(1, w - 2));
            const int y = static_cast<int>(rng.rng_irandom_range(1, h - 2));
            if (rows[y][x] == ' ') {
                rows[y][x] = c;
                return;
            }
        }
    };
    for (int i = 0; i < 30; ++i) free_cell('r');
    for (int i = 0; i < 40; ++i) free_cell('s');
    free_cell('p');
    for (int i = 0; i < crowd; ++i) {
        free_cell('m');
        free_cell('f');
        free_cell('h');
    }
    std::vector<std::string> warnings;
    return std::make_shared<const qm::Level>(qm::level_from_lines(rows, "crowded", warnings));
}

// A fresh running trial on the level. Its ticks then run as in a headless auto-run (no fight log lines,
// animations, bubbles or sounds), one at a time, so that single ticks can be timed.
void new_trial(const std::shared_ptr<const qm::Level>& level, double seed) {
    qm::Trial = nullptr;
    engine::instances_end_room();
    engine::instances_collect();
    qm::Trial = engine::instance_create_depth_as<qm::obj_trial>(0, 0, 0, engine::obj::obj_trial);
    qm::Trial->initialize(level, seed, false, 1, 0);
    qm::Trial->start(std::make_shared<qm::PersonalityTraits>(qm::PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5}));
    qm::Trial->is_auto_run = true;
}

void end_trial() {
    qm::Trial = nullptr;
    engine::instances_end_room();
    engine::instances_collect();
}

bool ready(benchmark::State& state) {
    if (!bench::set_up_trial_world()) {
        state.SkipWithError("The shipped configuration could not be loaded.");
        return false;
    }
    return true;
}

// One tick per iteration; a trial that ends (the player perished or the time ran out) is replaced, untimed, by
// a fresh one with the next seed.
void BM_CrowdedLevelTick(benchmark::State& state) {
    if (!ready(state)) return;
    const auto level = crowded_level(static_cast<int>(state.range(0)));
    double seed = 1;
    new_trial(level, seed);
    for (auto _ : state) {
        if (qm::Trial->result) {
            state.PauseTiming();
            new_trial(level, ++seed);
            state.ResumeTiming();
        }
        qm::Trial->tick();
    }
    state.counters["creatures_left"] = static_cast<double>(engine::instance_number(engine::obj::obj_creature));
    state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
    end_trial();
}
BENCHMARK(BM_CrowdedLevelTick)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// One frame of presentation (End Step and Draw) for every creature of a trial that ticks between frames.
void BM_CrowdedLevelCreatureFrame(benchmark::State& state) {
    if (!ready(state)) return;
    const auto level = crowded_level(static_cast<int>(state.range(0)));
    double seed = 1;
    new_trial(level, seed);
    std::vector<std::shared_ptr<qm::obj_creature>> creatures;
    auto collect = [&] {
        creatures.clear();
        engine::with_instances(engine::obj::obj_creature, [&](engine::Instance& i) {
            creatures.push_back(std::static_pointer_cast<qm::obj_creature>(i.shared_from_this()));
        });
    };
    collect();
    for (auto _ : state) {
        state.PauseTiming();
        if (qm::Trial->result) {
            new_trial(level, ++seed);
        } else {
            qm::Trial->tick();
        }
        collect();
        qm::Trial->is_auto_run = false;  // presentation runs only in shown trials
        state.ResumeTiming();
        for (const auto& c : creatures) {
            if (c->exists()) c->on_end_step();
        }
        for (const auto& c : creatures) {
            if (c->exists()) c->on_draw();
        }
        state.PauseTiming();
        qm::Trial->is_auto_run = true;
        state.ResumeTiming();
    }
    state.counters["creatures_left"] = static_cast<double>(creatures.size());
    end_trial();
}
BENCHMARK(BM_CrowdedLevelCreatureFrame)->Arg(5)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
