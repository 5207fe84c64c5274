// Frames of a played trial as the program draws them, at 1600 by 900 in the offscreen mode: the program's own
// start-up (debug tools, log terminal, watermark, volume button), then a seeded trial on the first shipped level
// with its ground, obstacles and shadows, creatures, speech bubbles and HUDs. Each case plays the same trial
// afresh, once with the debug tools and the log terminal shown and once with both hidden.
//
// Time per frame is wall time with the GPU finished at the end of every frame (the software renderer draws on
// its own threads). The "gpu" cases time each pass of the frame with GL timer queries and report milliseconds per
// frame per pass as counters; the boundaries they add cost a little, so read frame times from the other cases.
// LP_NUM_THREADS limits the software renderer's threads. With QUILLMERE_VIDEO=window the frames are drawn in a
// real window on the display, on the real clock and paced to 60 a second as the program paces them; "ticks/s" then
// says whether a played trial keeps real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/gpu_timing.h"
#include "engine/gfx/platform.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/paths.h"
#include "engine/program_arguments.h"
#include "engine/room.h"
#include "debug/obj_debug.h"
#include "program/obj_init.h"
#include "session/trial_run.h"
#include "startup/debug_settings.h"
#include "trial/obj_trial.h"
#include "world/level.h"

namespace {

using namespace qm;

constexpr int kWidth = 1600, kHeight = 900;
constexpr int kFrames = 300;
constexpr double kSeed = 1234;

engine::VideoMode video_mode() {
    const char* video = std::getenv("QUILLMERE_VIDEO");
    return video && std::string(video) == "window" ? engine::VideoMode::Window : engine::VideoMode::Offscreen;
}

// Starts the platform and the program's start-up once for the whole benchmark run; false when that fails.
bool program_started() {
    static const bool started = [] {
        // Settings the program writes for itself go to a scratch area, not to the user's.
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "quillmere_bench_played_frame";
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        engine::set_program_arguments({"quillmere", "lang=en"});
        std::string error;
        if (!engine::platform_start({video_mode(), kWidth, kHeight, "bench", false, 60}, error)) {
            std::fprintf(stderr, "cannot start the graphics: %s\n", error.c_str());
            return false;
        }
        // Nobody answers a benchmark's prompts, in a window either: they take their unattended answers.
        engine::set_dialogs(nullptr);
        if (video_mode() != engine::VideoMode::Window) engine::clock_set_manual(16667);
        engine::rooms_load(engine::rooms_file(engine::assets_dir()));
        register_program_objects();
        engine::game_start(engine::room_init);
        // The pointer rests over the world, away from the panels.
        engine::input_mouse_move(kWidth * 0.6, kHeight * 0.5);
        for (int k = 0; k < 5; ++k) engine::run_frame();
        // The program's objects and the GL context go before the statics they use.
        std::atexit([] {
            engine::instances_end_game();
            engine::instances_collect();
            engine::platform_stop();
        });
        return true;
    }();
    return started;
}

void press_ctrl_d() {
    engine::input_key_event(engine::vk_lcontrol, true);
    engine::input_key_event('D', true);
    engine::run_frame();
    engine::input_key_event('D', false);
    engine::input_key_event(engine::vk_lcontrol, false);
    engine::run_frame();
}

// The debug tools shown or hidden as Ctrl+D does, and the log terminal as its toggle in the debug panel does.
void show_debug_tools(bool shown) {
    bool visible = true;
    engine::with_instances(engine::obj::obj_debug, [&](engine::Instance& inst) {
        if (auto* debug = dynamic_cast<obj_debug*>(&inst)) visible = debug->debugToolsVisible;
    });
    if (visible != shown) press_ctrl_d();
    if (Debugs) Debugs->show_log = shown;
}

// A new trial on the first shipped level with the benchmark's seed, run to its first drawn second.
bool start_trial() {
    static const std::optional<Level> level =
        level_load_from_file(engine::included_files_dir() + "/levels/level_1.txt");
    if (!level) return false;
    auto traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    trial_run(std::make_shared<const Level>(*level), kSeed, traits, std::nullopt, 0);
    for (int k = 0; k < 60; ++k) engine::run_frame();
    return trial_exists() && Trial->state == TS_RUNNING;
}

void BM_PlayedTrialFrame(benchmark::State& state) {
    const bool tools = state.range(0) != 0;
    const bool timed = state.range(1) != 0;
    if (!program_started() || !start_trial()) {
        state.SkipWithError("the program or the trial did not start");
        return;
    }
    show_debug_tools(tools);
    for (int k = 0; k < 10; ++k) engine::run_frame();
    if (timed && !engine::gpu_timing_enable(true)) {
        state.SkipWithError("GL timer queries are not available");
        return;
    }
    // Offscreen nothing waits for the picture: finishing it makes each frame's time include its drawing.
    const bool finish = video_mode() != engine::VideoMode::Window;
    engine::gpu_finish();
    engine::gpu_timing_collect();
    const double ticks_before = Trial->ticker.spent_ticks;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::run_frame();
        if (finish) engine::gpu_finish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (timed) {
        double total = 0;
        for (const auto& [pass, ms] : engine::gpu_timing_collect()) {
            state.counters["gpu " + pass] = ms / static_cast<double>(state.iterations());
            total += ms;
        }
        state.counters["gpu total"] = total / static_cast<double>(state.iterations());
        engine::gpu_timing_enable(false);
    }
    if (trial_exists()) state.counters["ticks/s"] = (Trial->ticker.spent_ticks - ticks_before) / seconds;
    state.SetLabel(std::string(tools ? "debug tools and log shown" : "debug tools and log hidden") +
                   (timed ? ", GPU passes timed" : ""));
}
BENCHMARK(BM_PlayedTrialFrame)
    ->ArgNames({"tools", "gpu"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
