// Frames of a played trial as the program draws them, at 1600 by 900: the program's own start-up (debug tools,
// log terminal, watermark, volume button), then a seeded trial on the first shipped level with its ground,
// obstacles and shadows, creatures, speech bubbles and HUDs. Each case plays the same trial afresh, once with the
// debug tools and the log terminal shown and once with both hidden; program_frames.h says how frames are timed
// (the "gpu" cases time each pass). In a window (QUILLMERE_VIDEO=window) "ticks/s" says whether a played trial
// keeps real time.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/paths.h"
#include "program_frames.h"
#include "session/trial_run.h"
#include "trial/obj_trial.h"
#include "world/level.h"

namespace {

using namespace qm;
using namespace qm::bench_program;

constexpr int kFrames = 300;
constexpr double kSeed = 1234;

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
    if (!program_started("quillmere_bench_played_frame") || !start_trial()) {
        state.SkipWithError("the program or the trial did not start");
        return;
    }
    show_debug_tools(tools);
    for (int k = 0; k < 10; ++k) engine::run_frame();
    const double ticks_before = Trial->ticker.spent_ticks;
    const std::optional<double> seconds =
        measure_frames(state, timed, std::string("played_trial_") + (tools ? "tools_shown" : "tools_hidden"));
    if (!seconds) return;
    if (trial_exists()) state.counters["ticks/s"] = (Trial->ticker.spent_ticks - ticks_before) / *seconds;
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
