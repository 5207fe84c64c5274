// Creature path planning: the exact-rule A* (insertion-ordered queue scanned for its minimum) on open and
// cluttered terrains from 20 x 12 to 64 x 64 cells, beside a plain binary-heap A* with a closed set on the same
// terrains and the same searches, for scale. Each iteration runs a batch of searches between fixed cell pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

#include "creatures/terrain_path_finder.h"
#include "world/terrain.h"

namespace {

using qm::Terrain;
using qm::TerrainCell;

// Open: every cell walkable. Cluttered: about a quarter of the inner cells are holes, from a fixed generator.
Terrain make_terrain(int w, int h, bool cluttered) {
    Terrain t;
    t.width = w;
    t.height = h;
    uint32_t state = 2024;
    for (int cy = 0; cy < h; ++cy) {
        std::vector<TerrainCell> row;
        for (int cx = 0; cx < w; ++cx) {
            state = state * 1664525u + 1013904223u;
            const bool hole = cluttered && (state >> 24) < 64 && cx > 1 && cy > 1 && cx < w - 2 && cy < h - 2;
            row.emplace_back(cx, cy, !hole);
        }
        t.cells.push_back(std::move(row));
    }
    return t;
}

// Fixed start and goal pairs over the inner cells, corner to corner and across.
std::vector<std::pair<const TerrainCell*, const TerrainCell*>> queries(const Terrain& t) {
    const int w = t.width, h = t.height;
    return {{&t.cells[1][1], &t.cells[h - 2][w - 2]},
            {&t.cells[h - 2][1], &t.cells[1][w - 2]},
            {&t.cells[h / 2][1], &t.cells[h / 2][w - 2]},
            {&t.cells[1][w / 2], &t.cells[h - 2][w / 2]}};
}

// The textbook A*: binary heap, closed set, same moves and costs.
class HeapAStar {
public:
    explicit HeapAStar(const Terrain& t) : t_(t), g_(t.width * t.height), closed_(t.width * t.height) {}
    int path_length(const TerrainCell& s, const TerrainCell& goal) {
        std::fill(g_.begin(), g_.end(), 1e300);
        std::fill(closed_.begin(), closed_.end(), false);
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const int w = t_.width;
        auto h = [&](int i) { return std::hypot(double(i % w - goal.cx), double(i / w - goal.cy)); };
        const int si = s.cy * w + s.cx, gi = goal.cy * w + goal.cx;
        g_[si] = 0;
        open.emplace(h(si), si);
        static constexpr int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, 1, -1};
        while (!open.empty()) {
            const int i = open.top().second;
            open.pop();
            if (i == gi) return static_cast<int>(g_[i]);
            if (closed_[i]) continue;
            closed_[i] = true;
            const int cx = i % w, cy = i / w;
            if (cx <= 0 || cy <= 0 || cx >= w - 1 || cy >= t_.height - 1) continue;
            for (int k = 0; k < 4; ++k) {
                const int j = (cy + dy[k]) * w + cx + dx[k];
                if (!t_.cells[cy + dy[k]][cx + dx[k]].is_traversable || g_[i] + 1 >= g_[j]) continue;
                g_[j] = g_[i] + 1;
                open.emplace(g_[j] + h(j), j);
            }
        }
        return -1;
    }

private:
    const Terrain& t_;
    std::vector<double> g_;
    std::vector<bool> closed_;
};

void BM_ExactRuleAStar(benchmark::State& state) {
    const Terrain t = make_terrain(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    qm::TerrainPathFinder finder(t);
    std::vector<qm::CellPathElement> path;
    const auto qs = queries(t);
    for (auto _ : state) {
        for (const auto& [s, g] : qs) {
            finder.find_path(*s, *g, path);
            benchmark::DoNotOptimize(path.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qs.size()));
}

void BM_BinaryHeapAStar(benchmark::State& state) {
    const Terrain t = make_terrain(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    HeapAStar finder(t);
    const auto qs = queries(t);
    for (auto _ : state) {
        for (const auto& [s, g] : qs) benchmark::DoNotOptimize(finder.path_length(*s, *g));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qs.size()));
}

void grids(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "cluttered"});
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{20, 12}, {32, 32}, {64, 64}})
        for (int cluttered = 0; cluttered < 2; ++cluttered) b->Args({w, h, cluttered});
}

}  // namespace

BENCHMARK(BM_ExactRuleAStar)->Apply(grids);
BENCHMARK(BM_BinaryHeapAStar)->Apply(grids);

BENCHMARK_MAIN();
