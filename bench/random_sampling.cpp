// The per-tick random work of the simulation: generator draws, a weighted pick and the nine-way weighted
// ordering every human makes when it chooses its next action.
#include <benchmark/benchmark.h>

#include <vector>

#include "random/rng.h"
#include "random/weighted_random_sampler.h"

namespace {

void BM_RngRandom(benchmark::State& state) {
    qm::Rng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(rng.rng_random(1));
}
BENCHMARK(BM_RngRandom);

void BM_RngIrandomRange(benchmark::State& state) {
    qm::Rng rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(rng.rng_irandom_range(120, 240));
}
BENCHMARK(BM_RngIrandomRange);

qm::WeightedRandomSampler<int> nine_actions() {
    qm::WeightedRandomSampler<int> sampler;
    for (int i = 0; i < 9; ++i) sampler.add(i, 0.5 + i * 0.25);
    return sampler;
}

void BM_SamplerGet(benchmark::State& state) {
    auto sampler = nine_actions();
    qm::Rng rng(7);
    for (auto _ : state) benchmark::DoNotOptimize(sampler.get(-1, &rng));
}
BENCHMARK(BM_SamplerGet);

void BM_SamplerOrderedArray(benchmark::State& state) {
    auto sampler = nine_actions();
    qm::Rng rng(7);
    std::vector<int> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sampler.get_ordered_array(out, &rng));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SamplerOrderedArray);

}  // namespace
