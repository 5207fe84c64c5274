// Generating a batch of levels of the largest size the generator's configuration allows (128 x 128 cells), with
// many things and a lot of sand: the noise, clean-up sweeps, sand spreading, flood fill and placement of every
// level, and the attempts that get rejected on the way.
#include <benchmark/benchmark.h>

#include "world/level_batch.h"
#include "world/level_cell_type.h"
#include "world/level_generator.h"
#include "world/level_generator_config.h"

namespace {

void ensure_types() {
    static const bool done = [] {
        qm::initialize_level_cell_types();
        return true;
    }();
    (void)done;
}

qm::LevelGeneratorConfig largest_config(int variations) {
    qm::LevelGeneratorConfig c;
    c.min_width = c.max_width = qm::level_generator_max_side;
    c.min_height = c.max_height = qm::level_generator_max_side;
    c.monster_amounts = {{5, 20}};
    c.food_amounts = {{5, 20}};
    c.human_amounts = {{2, 8}};
    c.sand_amounts = {{0, 400}, {400, 2000}};
    c.num_variations = variations;
    return c;
}

void BM_GenerateBatchOfLargestLevels(benchmark::State& state) {
    ensure_types();
    const qm::LevelGeneratorConfig config = largest_config(static_cast<int>(state.range(0)));
    int generated = 0;
    for (auto _ : state) {
        qm::Rng rng(20240611);
        const int n = qm::generate_levels_batch(config, rng, [&](const std::optional<qm::Level>& level, int) {
            if (level) ++generated;
            benchmark::DoNotOptimize(level);
        });
        benchmark::DoNotOptimize(n);
    }
    state.counters["levels"] = benchmark::Counter(static_cast<double>(generated), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateBatchOfLargestLevels)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_GenerateOneLevel(benchmark::State& state) {
    ensure_types();
    const int side = static_cast<int>(state.range(0));
    double seed = 1;
    for (auto _ : state) {
        qm::Rng rng(seed);
        seed += 7919;
        auto level = qm::generate_level(side, side, 10, 10, 5, side * side / 10, rng);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_GenerateOneLevel)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
