// Frames of the menus as the program draws them, at 1600 by 900, with the debug tools and the log terminal shown
// as a fresh start shows them: the developer menu of the start room, its local-session sub-menu, and then the
// screens of a local session of one level as a participant meets them: the personality-traits window before the
// trial (with the trait report under it), the result popup over the ended trial and the end-of-session menu.
// The screens follow one another as in the program (the traits set with the digit keys, Play and the result's
// button pressed with the space key, the trial run to its end at the game-speed panel's 10000%), so the cases
// run in this order; a case run alone first walks through the screens before its own. program_frames.h says how
// frames are timed (the "gpu" cases time each pass); in a window (QUILLMERE_VIDEO=window) "frames/s" says
// whether the screen keeps 60 frames a second.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "menu/menu_entry_definition_label_line.h"
#include "menus/obj_personality_traits_menu.h"
#include "menus/obj_popup_menu.h"
#include "program_frames.h"
#include "random/rng.h"
#include "session/local_session.h"
#include "trial/obj_trial.h"

namespace {

using namespace qm;
using namespace qm::bench_program;

constexpr int kFrames = 300;
constexpr double kSeed = 1234;
// Frames a popup or the traits window takes to open fully (their easing has settled well before).
constexpr int kOpeningFrames = 60;
// The trial at the game-speed panel's 10000%: a trial of 60 seconds ends in about 36 frames.
constexpr double kFastGameSpeed = 100;
constexpr int kFrameLimit = 2000;

enum class Screen { DeveloperMenu, SessionStartMenu, TraitsWindow, TrialResultMenu, SessionEndMenu };

const char* screen_name(Screen screen) {
    switch (screen) {
        case Screen::DeveloperMenu: return "developer_menu";
        case Screen::SessionStartMenu: return "session_start_menu";
        case Screen::TraitsWindow: return "traits_window";
        case Screen::TrialResultMenu: return "trial_result_menu";
        case Screen::SessionEndMenu: return "session_end_menu";
    }
    return "";
}

std::vector<std::shared_ptr<obj_popup_menu>> popups() {
    std::vector<std::shared_ptr<obj_popup_menu>> found;
    for (const auto& inst : engine::instances_of(engine::obj::obj_popup_menu))
        if (auto popup = std::dynamic_pointer_cast<obj_popup_menu>(inst); popup && popup->exists())
            found.push_back(std::move(popup));
    return found;
}

// Runs frames until `reached` holds (false when it does not within the limit), then lets the screen open fully.
bool run_frames_until(const std::function<bool()>& reached) {
    int frames = 0;
    while (!reached()) {
        if (++frames > kFrameLimit) return false;
        engine::run_frame();
    }
    for (int k = 0; k < kOpeningFrames; ++k) engine::run_frame();
    return true;
}

// The developer menu, alone in its popup in the start room; null when start-up did not get there.
std::shared_ptr<obj_popup_menu> developer_menu() {
    const auto shown = popups();
    if (engine::room_current() != engine::room_init || shown.size() != 1 || !shown[0]->menu) return nullptr;
    return shown[0];
}

// The developer menu's "Start session (local)" opened, as a click on it does.
bool open_local_session_menu() {
    const auto popup = developer_menu();
    if (!popup) return false;
    Menu& menu = *popup->menu;
    for (int i = 0; i < static_cast<int>(menu.body->entries.size()); ++i) {
        const auto* entry =
            dynamic_cast<const _MenuEntryDefinitionLabelLine*>(menu.body->entries[i]->menu_entry_definition.get());
        if (!entry || entry->label != "Start session (local)") continue;
        menu.body->set_active_entry(i);
        if (!menu.open_sub_menu_at_active_body_entry()) return false;
        for (int k = 0; k < kOpeningFrames; ++k) engine::run_frame();
        return true;
    }
    return false;
}

// A local session of the first shipped level, as the sub-menu's Continue starts one over the configured levels.
bool start_local_session() {
    static PromiseRef session;
    session = local_session_start("LOCAL_USER", {"levels/level_1.txt"}, std::make_shared<Rng>(kSeed));
    return run_frames_until([] { return engine::instance_number(engine::obj::obj_personality_traits_menu) > 0; });
}

// The five traits set with the digit keys (each goes to the first slider not set yet), Play pressed, and the
// trial played to its end.
bool play_trial_to_its_end() {
    for (const char digit : {'2', '4', '3', '5', '1'}) press_key(digit);
    press_key(engine::vk_space);
    int frames = 0;
    while (!(trial_exists() && Trial->state == TS_RUNNING)) {
        if (++frames > kFrameLimit) return false;
        engine::run_frame();
    }
    Trial->game_speed = kFastGameSpeed;
    return run_frames_until([] { return !popups().empty(); });
}

bool go_on_to_the_end_menu() {
    const auto shown = popups();
    if (shown.size() != 1) return false;
    const engine::InstanceId result_menu = shown[0]->id();
    press_key(engine::vk_space);
    return run_frames_until([result_menu] {
        const auto now = popups();
        return now.size() == 1 && now[0]->id() != result_menu;
    });
}

// Moves the program on, screen after screen, until `target` is shown; false when it cannot (the screens only go
// forward, and the case asking for an earlier one runs after a later one).
bool show_screen(Screen target) {
    static Screen shown = Screen::DeveloperMenu;
    if (shown == Screen::DeveloperMenu && !developer_menu()) return false;
    while (shown < target) {
        bool moved = false;
        switch (shown) {
            case Screen::DeveloperMenu: moved = open_local_session_menu(); break;
            case Screen::SessionStartMenu: moved = start_local_session(); break;
            case Screen::TraitsWindow: moved = play_trial_to_its_end(); break;
            case Screen::TrialResultMenu: moved = go_on_to_the_end_menu(); break;
            case Screen::SessionEndMenu: break;
        }
        if (!moved) return false;
        shown = static_cast<Screen>(static_cast<int>(shown) + 1);
    }
    return shown == target;
}

void BM_MenuFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    const bool timed = state.range(1) != 0;
    if (!program_started("quillmere_bench_menu_frame", true)) {
        state.SkipWithError("the program did not start");
        return;
    }
    show_debug_tools(true);
    if (!show_screen(screen)) {
        state.SkipWithError((std::string("the screen ") + screen_name(screen) + " could not be reached").c_str());
        return;
    }
    for (int k = 0; k < 10; ++k) engine::run_frame();
    const std::optional<double> seconds = measure_frames(state, timed, screen_name(screen));
    if (!seconds) return;
    if (in_window()) state.counters["frames/s"] = static_cast<double>(state.iterations()) / *seconds;
    state.SetLabel(std::string(screen_name(screen)) + (timed ? ", GPU passes timed" : ""));
}

void menu_screens(benchmark::internal::Benchmark* bench) {
    for (int screen = 0; screen <= static_cast<int>(Screen::SessionEndMenu); ++screen) {
        bench->Args({screen, 0});
        bench->Args({screen, 1});
    }
}

BENCHMARK(BM_MenuFrame)
    ->ArgNames({"screen", "gpu"})
    ->Apply(menu_screens)
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
