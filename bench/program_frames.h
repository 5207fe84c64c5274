// What the benchmarks that time the frames the program draws share: the program's own start-up at 1600 by 900
// (offscreen, or in a real window with QUILLMERE_VIDEO=window), the debug tools shown or hidden as a person does
// it, and the measured frames with the GPU time of each pass.
//
// Time per frame is wall time with the GPU finished at the end of every frame offscreen (the software renderer
// draws on its own threads). With `timed` each pass of the frame is timed with GL timer queries and reported in
// milliseconds per frame as counters; the boundaries they add cost a little, so read frame times from untimed
// cases. In a window the frames run on the real clock, paced to 60 a second as the program paces them.
// LP_NUM_THREADS limits the software renderer's threads. QUILLMERE_BENCH_SHOTS=<folder> saves each case's last
// frame there as "<case>.png", to see what was timed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "debug/obj_debug.h"
#include "engine/clock.h"
#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/gpu_timing.h"
#include "engine/gfx/platform.h"
#include "engine/gfx/surface.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/program_arguments.h"
#include "engine/room.h"
#include "program/obj_init.h"
#include "startup/debug_settings.h"

namespace qm::bench_program {

constexpr int kWidth = 1600, kHeight = 900;

inline engine::VideoMode video_mode() {
    const char* video = std::getenv("QUILLMERE_VIDEO");
    return video && std::string(video) == "window" ? engine::VideoMode::Window : engine::VideoMode::Offscreen;
}

inline bool in_window() { return video_mode() == engine::VideoMode::Window; }

// Dialogs answered at once with their defaults, as unattended ones are, but for a person at the menus: the
// benchmark stands in for the developer who answers the developer menu, which start-up then opens.
class DeveloperAtTheMenus : public engine::NonInteractiveDialogs {
public:
    bool answered_by_person() const override { return true; }
};

// Starts the platform and the program's start-up once for the whole benchmark run, with `scratch` as the
// per-user data area's folder in the temporary directory; false when that fails. With `developer_menu` the
// start-up ends in the developer menu, else unattended (the menu refused with a message).
inline bool program_started(const char* scratch, bool developer_menu = false) {
    static DeveloperAtTheMenus developer;
    static const bool started = [scratch, developer_menu] {
        // Settings the program writes for itself go to a scratch area, not to the user's.
        const std::filesystem::path data = std::filesystem::temp_directory_path() / scratch;
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        engine::set_program_arguments({"quillmere", "lang=en"});
        std::string error;
        if (!engine::platform_start({video_mode(), kWidth, kHeight, "bench", false, 60}, error)) {
            std::fprintf(stderr, "cannot start the graphics: %s\n", error.c_str());
            return false;
        }
        // Nobody answers a benchmark's prompts, in a window either: they take their unattended answers.
        engine::set_dialogs(developer_menu ? &developer : nullptr);
        if (!in_window()) engine::clock_set_manual(16667);
        engine::rooms_load(engine::rooms_file(engine::assets_dir()));
        register_program_objects();
        engine::game_start(engine::room_init);
        // The pointer rests in the middle of the right half, away from the debug panels.
        engine::input_mouse_move(kWidth * 0.6, kHeight * 0.5);
        for (int k = 0; k < 5; ++k) engine::run_frame();
        // The program's objects and the GL context go before the statics they use.
        std::atexit([] {
            engine::set_dialogs(nullptr);
            engine::instances_end_game();
            engine::instances_collect();
            engine::platform_stop();
        });
        return true;
    }();
    return started;
}

// A key pressed in one frame and released in the next, with Ctrl held when asked.
inline void press_key(int key, bool with_ctrl = false) {
    if (with_ctrl) engine::input_key_event(engine::vk_lcontrol, true);
    engine::input_key_event(key, true);
    engine::run_frame();
    engine::input_key_event(key, false);
    if (with_ctrl) engine::input_key_event(engine::vk_lcontrol, false);
    engine::run_frame();
}

// The debug tools shown or hidden as Ctrl+D does, and the log terminal as its toggle in the debug panel does.
inline void show_debug_tools(bool shown) {
    bool visible = true;
    engine::with_instances(engine::obj::obj_debug, [&](engine::Instance& inst) {
        if (auto* debug = dynamic_cast<obj_debug*>(&inst)) visible = debug->debugToolsVisible;
    });
    if (visible != shown) press_key('D', true);
    if (Debugs) Debugs->show_log = shown;
}

// Runs the case's frames (finished one by one offscreen) and returns their wall time in seconds; with `timed`
// adds each pass's GPU milliseconds per frame as counters. Nothing (the case skipped with the reason) when the
// passes cannot be timed. `shot` names the picture QUILLMERE_BENCH_SHOTS asks for.
inline std::optional<double> measure_frames(benchmark::State& state, bool timed, const std::string& shot) {
    if (timed && !engine::gpu_timing_enable(true)) {
        state.SkipWithError("GL timer queries are not available");
        return std::nullopt;
    }
    // Offscreen nothing waits for the picture: finishing it makes each frame's time include its drawing.
    const bool finish = !in_window();
    engine::gpu_finish();
    engine::gpu_timing_collect();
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
    if (const char* folder = std::getenv("QUILLMERE_BENCH_SHOTS"); folder && !timed)
        engine::screen_save((std::filesystem::path(folder) / (shot + ".png")).string());
    return seconds;
}

}  // namespace qm::bench_program
