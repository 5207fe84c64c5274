// Dynamic value operations the configuration expressions run on every evaluation.
#include <benchmark/benchmark.h>

#include "engine/rvalue.h"

namespace {

void BM_RealArithmetic(benchmark::State& state) {
    engine::RValue a = 1.5;
    const engine::RValue b = 0.25;
    for (auto _ : state) {
        // Each pass maps a to a times 0.25 plus 0.25, so the value stays bounded and converges
        // toward one third: 1.5, then 0.625, then 0.40625.
        a = engine::value_add(engine::value_multiply(a, b), b);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_RealArithmetic);

void BM_TolerantEquality(benchmark::State& state) {
    const engine::RValue a = 1.0;
    // The two reals differ by 0.000001, so the comparison sees distinct values rather than
    // identical ones.
    const engine::RValue b = 1.000001;
    for (auto _ : state) benchmark::DoNotOptimize(engine::values_equal(a, b));
}
BENCHMARK(BM_TolerantEquality);

void BM_StructFieldRead(benchmark::State& state) {
    engine::RValue record = engine::RValue::record("PersonalityTraits");
    for (const char* name : {"openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"})
        record.struct_value().set(name, 0.5);
    // The record holds five fields, and the read looks up the last one set.
    for (auto _ : state) benchmark::DoNotOptimize(record.struct_value().find("neuroticism"));
}
BENCHMARK(BM_StructFieldRead);

void BM_RealToString(benchmark::State& state) {
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::real_to_string(x));
        // Stepping by 0.37 converts a different value each iteration: 0, 0.37, 0.74.
        x += 0.37;
    }
}
BENCHMARK(BM_RealToString);

}  // namespace
