// The exact-rule priority queue under the load path finding puts on it: a queue that holds a frontier of a few
// dozen to a few hundred nodes, with one removal of the minimum and a few additions per expansion.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/priority_queue.h"

namespace {

// A small deterministic generator so the benchmark needs nothing else.
struct Lcg {
    uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

void BM_ExpandFrontier(benchmark::State& state) {
    const auto frontier = static_cast<std::size_t>(state.range(0));
    engine::PriorityQueue<int> q;
    q.reserve(frontier + 8);
    Lcg lcg;
    int next_node = 0;
    for (auto _ : state) {
        q.clear();
        for (std::size_t i = 0; i < frontier; ++i) q.add(next_node++, lcg.next() * 100.0);
        // One expansion: take the minimum, add four neighbours with integral costs (many ties), drop three.
        for (int step = 0; step < 256; ++step) {
            int node = 0;
            double priority = 0;
            q.pop_min(node, priority);
            for (int k = 0; k < 4; ++k) {
                if (!q.contains(node + k + 1)) q.add(node + k + 1, priority + 1.0 + static_cast<double>(k & 1));
            }
            for (int k = 0; k < 3; ++k) q.pop_min(node, priority);
        }
        benchmark::DoNotOptimize(q.size());
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_ExpandFrontier)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);

void BM_OrderedDrainMax(benchmark::State& state) {
    // The weighted sampler's ordering: add every element, then remove them all by descending priority.
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::PriorityQueue<int> q;
    q.reserve(n);
    Lcg lcg;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) q.add(static_cast<int>(i), lcg.next());
        int value = 0;
        double priority = 0;
        while (q.pop_max(value, priority)) benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_OrderedDrainMax)->Arg(8)->Arg(32);

}  // namespace
