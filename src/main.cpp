// The quillmere program: the game, the headless batch simulator and the developer's toolbox in one.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/callstack.h"
#include "engine/clock.h"
#include "engine/dialogs.h"
#include "engine/environment.h"
#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/paths.h"
#include "engine/program_arguments.h"
#include "engine/room.h"
#include "engine/stop_signals.h"
#include "engine/gfx/platform.h"
#include "engine/gfx/video_mode.h"
#include "program/obj_init.h"
#include "session/unsaved_session_results.h"
#include "util/logger.h"

namespace {

namespace fs = std::filesystem;

// Headless frames advance the clock by one sixtieth of a second each, so that runs repeat exactly.
constexpr int64_t kHeadlessFrameMicroseconds = 16667;

int fail(const std::string& message) {
    std::fprintf(stderr, "quillmere: %s\n", message.c_str());
    return 1;
}

// The bundled data folder must be there and readable before anything else starts.
bool check_data_folder(const std::string& dir, std::string& problem) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        problem = "cannot read the data folder \"" + dir + "\": " + ec.message() +
                  " (QUILLMERE_DATAFILES names another folder)";
        return false;
    }
    return true;
}

std::string assets_folder() {
    std::string dir = engine::environment_get_variable("QUILLMERE_ASSETS");
    return dir.empty() ? engine::program_directory() + "/assets" : dir;
}

// QUILLMERE_MAX_FRAMES: a developer setting that ends the program after that many frames (0 when unset).
bool read_max_frames(int64_t& frames, std::string& problem) {
    std::string text = engine::environment_get_variable("QUILLMERE_MAX_FRAMES");
    frames = 0;
    if (text.empty()) return true;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || value <= 0) {
        problem = "QUILLMERE_MAX_FRAMES is \"" + text + "\"; it must be a whole number above 0";
        return false;
    }
    frames = value;
    return true;
}

// Starts graphics, assets, audio and input in the chosen mode. A window that cannot open when the mode was only
// guessed from the environment's display falls back to headless, saying so; a mode asked for by name that
// cannot start ends the program.
bool start_platform(engine::VideoMode& mode, std::string& problem) {
    const bool asked = !engine::environment_get_variable("QUILLMERE_VIDEO").empty() &&
                       engine::parse_video_mode(engine::environment_get_variable("QUILLMERE_VIDEO")).has_value();
    engine::PlatformOptions options;
    options.mode = mode;
    if (engine::platform_start(options, problem)) return true;
    if (mode == engine::VideoMode::Headless || asked) {
        problem = std::string("cannot start the ") + engine::video_mode_name(mode) + " mode: " + problem;
        return false;
    }
    std::fprintf(stderr, "quillmere: cannot open a window (%s); running headless\n", problem.c_str());
    mode = engine::VideoMode::Headless;
    options.mode = mode;
    problem.clear();
    return engine::platform_start(options, problem);
}

// Stops the platform however the program ends.
struct PlatformRunning {
    ~PlatformRunning() { engine::platform_stop(); }
};

// Runs the game; `stopped_by` tells the stop signal that ended it (0 when none did).
int run(engine::VideoMode mode, int64_t max_frames, int& stopped_by) {
    // Without a window nobody watches the frames go by: a fixed step per frame keeps runs repeatable and fast.
    if (mode != engine::VideoMode::Window) engine::clock_set_manual(kHeadlessFrameMicroseconds);

    engine::game_start(engine::room_init);
    int64_t frames = 0;
    while (engine::run_frame()) {
        if (const int signal_number = engine::stop_signal_received()) {
            // Ended like any game, so that every Clean Up runs and the log file gets every line.
            qm::log(std::string("Stopping: the program received ") + engine::stop_signal_name(signal_number) + ".");
            stopped_by = signal_number;
            engine::game_end(1);
            break;
        }
        ++frames;
        if (max_frames > 0 && frames >= max_frames) {
            engine::game_end(0);
            break;
        }
        // Without a window, with no instance left and no room to go to, nothing can ever happen again. A window
        // stays until it is closed.
        if (mode != engine::VideoMode::Window && max_frames == 0 && engine::instance_number(engine::all) == 0 &&
            !engine::room_change_pending()) {
            std::fprintf(stderr, "quillmere: nothing is left to run in room %s; stopping\n",
                         engine::room_get_name(engine::room_current()).c_str());
            engine::game_end(1);
            break;
        }
    }
    // However the run ended (the window closed, the frames ran out, a stop signal), a local session's records
    // that were not saved go into the local results file.
    qm::keep_unsaved_session_results();
    return engine::game_finish();
}

// The game on the started platform, which stops however the game ends.
int run_on_platform(engine::VideoMode mode, int64_t max_frames, int& stopped_by) {
    PlatformRunning platform;
    try {
        qm::register_program_objects();
        return run(mode, max_frames, stopped_by);
    } catch (const std::exception& e) {
        qm::keep_unsaved_session_results();
        std::string message = std::string("error: ") + e.what();
        for (const std::string& frame : engine::callstack_at_last_error()) message += "\n    in " + frame;
        // The log file keeps the lines of the last frames and the error itself.
        qm::log_fatal_error(message);
        // In a window the person may not see the terminal: the message box says it too.
        if (mode == engine::VideoMode::Window) engine::show_message(message);
        return fail(message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::set_program_arguments(argc, argv);
    engine::VideoMode mode = engine::VideoMode::Headless;
    std::string problem;
    int64_t max_frames = 0;
    try {
        mode = engine::choose_video_mode();
        if (!read_max_frames(max_frames, problem)) return fail(problem);
        if (!check_data_folder(engine::included_files_dir(), problem)) return fail(problem);
        engine::rooms_load(engine::rooms_file(assets_folder()));
        engine::install_stop_signal_handlers();
        if (!start_platform(mode, problem)) return fail(problem);
    } catch (const std::exception& e) {
        return fail(std::string("error: ") + e.what());
    }
    int stopped_by = 0;
    const int status = run_on_platform(mode, max_frames, stopped_by);
    if (stopped_by != 0) engine::end_by_signal(stopped_by);
    return status;
}
