// Hot helpers of the utility layer: markup stripping (every log line), splitting (every terminal line) and the
// struct pool the path finder draws its records from.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "util/markup.h"
#include "util/struct_pool.h"
#include "util/text_helpers.h"

namespace {

const std::string kLine = "[#dddd55]Warning:[/c] 2024_03_05_14_07_09 The path from (3, 4) to [[12, 9] is blocked";

void BM_RemoveTags(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(qm::utils_scribble_remove_tags(kLine));
}
BENCHMARK(BM_RemoveTags);

void BM_SplitLines(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += kLine + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(qm::string_split(text, "\n"));
}
BENCHMARK(BM_SplitLines);

struct Node {
    int x = 0;
    int y = 0;
};

// One search's worth of records: 1,000 taken, then all given back.
void BM_StructPoolSearch(benchmark::State& state) {
    auto pool = qm::make_struct_pool<std::shared_ptr<Node>, int, int>(
        [](const int& x, const int& y) { return std::make_shared<Node>(Node{x, y}); },
        [](std::shared_ptr<Node>& node, const int& x, const int& y) {
            node->x = x;
            node->y = y;
        });
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(pool.create_new(i, i));
        pool.expire_all();
    }
}
BENCHMARK(BM_StructPoolSearch);

}  // namespace
