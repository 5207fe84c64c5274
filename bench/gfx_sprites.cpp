// One frame of 2,000 sprites at 1600 by 900 in the offscreen mode: the world drawn into the back buffer, then
// finished (the software renderer draws on its own threads).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/gpu_timing.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"

using namespace engine;

static void BM_Frame2000Sprites(benchmark::State& state) {
    std::string error;
    if (!graphics_start({VideoMode::Offscreen, 1600, 900, "bench"}, error) || !assets_load(assets_dir(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Creatures, food and decorations spread over the screen, as a busy trial shows them.
    const int sprites[] = {40, 13, 22, 23, 11, 61, 8, 20, 29, 57, 55, 31, 0, 37, 1};
    const auto frame = [&] {
        render_begin_world();
        for (int i = 0; i < 2000; ++i) {
            const int spr = sprites[i % 15];
            draw_sprite_ext(spr, i % 4, (i * 97) % 1600, (i * 61) % 900, (i % 2) ? 1 : -1, 1, 0, c_white, 1);
        }
        render_begin_gui();
        render_end_frame();
        gpu_finish();
    };
    // The first frame makes the sprites' textures and the application surface: not part of a frame's cost.
    frame();
    double total_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Milliseconds per frame, averaged over the iterations. The label carries the same figure unscaled, since
    // counters are printed with SI prefixes (2.5 ms would read "2.5", 0.5 ms "500m").
    state.counters["frame_ms"] = benchmark::Counter(total_ms, benchmark::Counter::kAvgIterations);
    const double per_frame = state.iterations() > 0 ? total_ms / static_cast<double>(state.iterations()) : 0;
    state.SetLabel(fmt::format("{:.3f} ms per frame", per_frame));
    graphics_stop();
}
BENCHMARK(BM_Frame2000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
