#include "program/obj_init.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "creatures/creature_objects.h"
#include "creatures/creature_pathfinding.h"
#include "debug/obj_debug.h"
#include "debug/obj_debug_menu.h"
#include "debug/obj_debug_time_control_menu.h"
#include "debug/obj_debug_visualizer.h"
#include "debug/debug_draw_objects.h"
#include "debug/debug_window_api.h"
#include "engine/dialogs.h"
#include "engine/environment.h"
#include "engine/frame_loop.h"
#include "engine/global_random.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/paths.h"
#include "engine/rvalue.h"
#include "session/api_env.h"
#include "session/local_session.h"
#include "session/obj_api.h"
#include "session/server_session.h"
#include "session/session_levels.h"
#include "session/trial_run.h"
#include "session/unsaved_session_results.h"
#include "startup/build_flags.h"
#include "startup/config_loader.h"
#include "startup/debug_settings.h"
#include "startup/fonts.h"
#include "startup/loading_status.h"
#include "startup/main_hud.h"
#include "startup/startup_objects.h"
#include "startup/watermark.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"
#include "startup/program_parameters.h"
#include "startup/run_files.h"
#include "startup/startup_services.h"
#include "trial/auto_run.h"
#include "trial/loading_status_call.h"
#include "trial/obj_trial.h"
#include "trial/waiters.h"
#include "humans/human_action_type.h"
#include "humans/obj_human.h"
#include "humans/traits_report.h"
#include "hud/trial_huds.h"
#include "menu/common_menu_configurations.h"
#include "menus/create_popup_menu.h"
#include "menus/dev_menu_items.h"
#include "menus/game_menu_objects.h"
#include "menus/make_dev_menu.h"
#include "menus/menu_session_hooks.h"
#include "presentation/fx_speech_bubble.h"
#include "presentation/world_presentation_objects.h"
#include "presentation/obj_foliage.h"
#include "util/logger.h"
#include "util/platform_names.h"
#include "util/terminal.h"
#include "world/ground_tileset.h"
#include "world/level_cell_type.h"

namespace qm {

namespace {

// The platform's number of this operating system.
constexpr int kOsType = 6;  // os_linux
constexpr int kOsBrowser = -1;  // not a browser

constexpr double kRandomSeedRange = 4294967296.0;  // 2^32

// --- Call points of later parts of the program ------------------------------------------------------------------
// Each keeps its step's place in the order; the part that builds the objects fills it in.

// Step 5: the logger, with the log file named by log_output_file. A name typed on the command line is the
// user's own path, relative to the working directory.
void create_logger() {
    log_output_file.reset();
    if (ProgramParams.log_output_file) log_output_file = engine::user_given_path(*ProgramParams.log_output_file);
    initialize_log();
}
// Step 6: the font-name globals.
void initialize_font_names() { initialize_fonts(); }
// Step 7: the on-screen terminal, whose lines start in the outlined terminal font. Nothing logs before it exists.
void create_log_terminal() {
    terminal_font = FontTerminalOutlined;
    create_terminal();
}
// Step 8: the server environment (".api_env.json"); gives the server's base address, "" when none.
std::string initialize_server_environment() {
    initialize_api_env();
    return API_ENV->remote_url;
}
// Step 11: the shared menu controller and style.
void initialize_common_menu_configurations_step() { initialize_common_menu_configurations(); }
// Step 12: the debug object, which turns on message boxes for logged warnings and errors and makes the tools.
void create_debug_object() { engine::instance_create_depth(0, 0, 0, engine::obj::obj_debug); }
// Step 15: the human action types, creature path finding and ground tilesets.
void initialize_human_action_types_step() {
    initialize_human_action_types();
    install_traits_report();
}
void initialize_creature_pathfinding_step() { initialize_creature_pathfinding(); }
void initialize_tilesets_step() { initialize_tilesets(); }
// Step 16: the server client on the base address (a "/" appended when missing).
void create_server_client(const std::string& base_address) {
    create_server_api(base_address, API_ENV->api_username, API_ENV->api_password);
    watermark_server_base_url = [] { return API ? API->base_url : std::string("/"); };
}
// Steps 20 to 22: the build watermark, the volume button and the loading overlay.
void create_watermark() {
    if (watermark_wanted(DEBUG_MODE, Configs->show_build_info_watermark))
        engine::instance_create_depth(0, 0, 0, engine::obj::obj_watermark);
}
void create_volume_button() { engine::instance_create_depth(0, 0, 0, engine::obj::obj_main_hud); }
void create_loading_overlay() {
    LoadingStatus = engine::instance_create_depth_as<obj_loading_status>(0, 0, 0, engine::obj::obj_loading_status);
    // The auto-run's status lines reach the overlay from here on.
    set_loading_status_setter([](std::string_view text) {
        if (LoadingStatus) LoadingStatus->set(std::string(text));
    });
}

// Modes of later parts: each answers false while it is not built, and start-up then says so and ends.
// The demo: a local session for "DEMO_USER" over the configured levels as they stand, started here.
bool start_demo_session() {
    local_session_start("DEMO_USER", session_level_list(Configs->levels),
                        std::make_shared<Rng>(engine::irandom(kRandomSeedRange)));
    return true;
}
// A server session for the user named on the command line, once the server knows the user; its starting total
// is the user's total score on the server (0 when that cannot be read).
bool start_server_session(const std::string& user_id) {
    API->user_exists(user_id)
        ->and_then([user_id](const engine::RValue& exists) -> PromiseResult {
            if (exists.is_undefined() || !exists.truthy()) {
                startup_show_message(exists.is_undefined() ? "Failed to get data from the server."
                                                           : "User ID " + user_id + " is not registered.");
                engine::game_end(1);
                return {};
            }
            return API->user_get_total_score(user_id)->and_then([user_id](const engine::RValue& total) {
                auto rng = std::make_shared<Rng>(engine::irandom(kRandomSeedRange));
                std::vector<std::string> levels = session_level_list(Configs->levels);
                if (Configs->shuffle_levels) rng->rng_array_shuffle(levels);
                return server_session_start(user_id, levels, total.is_numeric() ? total.to_real() : 0.0, rng);
            });
        })
        // A failed link of the chain (a total-score reply that cannot be read, a level that cannot be read, a
        // trial that stopped on an error) ends the run: nothing is left to wait for.
        ->and_catch([](const engine::RValue& error) { end_run_with_failure(error.to_string()); });
    return true;
}
// The developer menu in a popup of 600 by 600 that goes with the first room change, so that a trial started from it
// takes it away.
void open_developer_menu(bool is_remote_defined) {
    set_dev_menu_trial_runner([](std::shared_ptr<const Level> level, double seed,
                                 std::shared_ptr<PersonalityTraits> traits, const std::string& header, double total) {
        return trial_run(std::move(level), seed, std::move(traits), header, total);
    });
    // The session-start and level-choice sub-menus start sessions and ask the server through these.
    menu_hooks::server_session_start = [](const std::string& user_id, const std::vector<std::string>& levels,
                                          double total, std::shared_ptr<Rng> rng,
                                          std::shared_ptr<PersonalityTraits> preset) {
        return qm::server_session_start(user_id, levels, total, std::move(rng), std::move(preset));
    };
    menu_hooks::local_session_start = [](const std::string& user_id, const std::vector<std::string>& levels,
                                         std::shared_ptr<Rng> rng) {
        return qm::local_session_start(user_id, levels, std::move(rng));
    };
    menu_hooks::user_get_total_score = [](const std::string& user_id) {
        return API ? API->user_get_total_score(user_id) : promise_resolve(engine::RValue());
    };
    const auto popup = create_popup_menu(make_dev_menu(is_remote_defined), 600, 600);
    popup->persistent = false;
    startup_log(std::string("Developer menu opened") + (is_remote_defined ? "." : " (not connected to a server)."));
}

// ---------------------------------------------------------------------------------------------------------------

void log_start_lines() {
    startup_log("Program started.");
    startup_log("Build version: " + std::string(GAME_VERSION));
    startup_log("Build configuration: " + os_get_config());
    startup_log(std::string("Debug mode: ") + (DEBUG_MODE ? "true" : "false"));
    startup_log("os_type: " + std::to_string(kOsType) + " " + os_type_to_string(engine::RValue(kOsType)).value_or(""));
    startup_log("os_browser: " + std::to_string(kOsBrowser) + " " +
                os_browser_to_string(engine::RValue(kOsBrowser)).value_or(""));
}

void choose_language() { choose_localization(ProgramParams.lang); }

// A start that cannot go on: the reason reaches the log (or the console before the logger exists) and the
// program ends with a failure status.
void refuse_start(const std::string& reason) {
    startup_log_error(reason);
    engine::game_end(1);
}

// The unattended end of a mode that cannot run in this build.
void mode_not_available(const std::string& what) { refuse_start(what + " is not available in this build."); }

// Why a run's files cannot be used as named: a file it writes is one it reads or its other output; "" when fine.
std::string command_line_file_clash(bool with_levels) {
    return run_file_clash(command_line_input_files(with_levels), command_line_output_files());
}

// Why an unattended auto-run has no results file: the save dialog's default exists and nobody can confirm
// replacing it, or it was cancelled.
std::string unattended_output_refusal(const std::string& default_name) {
    const std::string path = engine::user_given_path(default_name);
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return "The results file \"" + path + "\" exists already, and nobody is there to confirm replacing it; "
               "auto_run_output= chooses the results file.";
    return "No results file was chosen; auto_run_output= chooses the results file.";
}

void start_auto_run() {
    std::optional<double> seed;
    if (ProgramParams.auto_run_seed) {
        // Only a seed that is not given is drawn at random; a mistyped one must not turn into another experiment.
        double given = 0;
        if (!engine::parse_whole_number(*ProgramParams.auto_run_seed, given))
            return refuse_start("auto_run_seed=\"" + *ProgramParams.auto_run_seed +
                                "\" is not a number; leave auto_run_seed out to draw a random seed.");
        seed = given;
    }
    if (!seed) seed = engine::irandom(kRandomSeedRange);
    if (const std::string clash = command_line_file_clash(true); !clash.empty()) return refuse_start(clash);
    std::string output;
    if (ProgramParams.auto_run_output) {
        output = *ProgramParams.auto_run_output;
    } else {
        output = engine::get_save_filename_ext("*.csv", "trials.csv", "", "Save results as");
        if (output.empty() && !engine::dialogs_answered_by_person())
            return refuse_start(unattended_output_refusal("trials.csv"));
    }
    std::shared_ptr<Rng> rng = auto_run_rng(*seed);
    if (!rng)
        return refuse_start("auto_run_seed=\"" + *ProgramParams.auto_run_seed +
                            "\" is not a finite number; give a whole number from 0 to 4294967295.");
    // Paths typed on the command line are the user's own: relative to the working directory.
    auto_run_trials(engine::user_given_path(*ProgramParams.auto_run_config),
                    output.empty() ? std::string() : engine::user_given_path(output), std::move(rng));
}

// Whether a developer's frame limit (QUILLMERE_MAX_FRAMES) ends this run by itself.
bool frame_limit_set() { return !engine::environment_get_variable("QUILLMERE_MAX_FRAMES").empty(); }

// Why a server session cannot start: each trial waits for a person to set the traits, and nobody can in this run,
// so it would wait until killed. "" when it can start (a person, or a developer's frame limit).
std::string server_session_refusal() {
    if (engine::dialogs_answered_by_person() || frame_limit_set()) return {};
    return "A server session needs a person to set the traits before each trial, and nobody is there in this run "
           "(no window); start it where a window can open.";
}

// Why a start without a mode cannot open the developer menu: nobody can answer it, so it would run until killed.
// A developer's frame limit (QUILLMERE_MAX_FRAMES) ends such a run by itself, so the menu still opens under it,
// unless the command line holds something not understood, most likely a mistyped mode. "" when the menu opens.
std::string developer_menu_refusal() {
    if (engine::dialogs_answered_by_person()) return {};
    const bool understood = program_parameters_not_understood(program_arguments()).empty();
    if (understood && frame_limit_set()) return {};
    std::string reason = "Nothing to do: the command line names no mode (user_id=<id> for a server session, "
                         "auto_run_config=<file> for an auto-run), and nobody is there to answer the developer menu.";
    if (!understood) reason += " The warning before this names the parameters that were not understood.";
    return reason;
}

// Every command-line parameter that was not understood, named in one warning whatever the mode; the run goes on.
// Only a person who answers message boxes, and is not watching an auto-run, gets the warning in a box.
void warn_about_parameters_not_understood(bool auto_run) {
    const std::string warning =
        program_parameters_not_understood_warning(program_parameters_not_understood(program_arguments()));
    if (!warning.empty()) startup_log_warning(warning, !auto_run && engine::dialogs_answered_by_person());
}

// Whether this start runs an auto-run (the mode choice's order: the demo, then a user id, then an auto-run).
bool starts_auto_run() { return os_get_config() != "Demo" && !ProgramParams.user_id && ProgramParams.auto_run_config; }

void connection_continuation(bool connected, bool is_remote_defined) {
    // An auto-run does not use the server and opens no box before its end: it only logs the failed connection.
    if (!connected && is_remote_defined) {
        if (starts_auto_run())
            startup_log_warning("Failed to connect to the server.", false);
        else
            startup_show_message("Failed to connect to the server.");
    }
    if (ProgramParams.user_id) {
        if (const std::string refusal = server_session_refusal(); !refusal.empty()) return refuse_start(refusal);
        if (!start_server_session(*ProgramParams.user_id)) mode_not_available("A server session");
    } else if (ProgramParams.auto_run_config) {
        start_auto_run();
    } else if (const std::string refusal = developer_menu_refusal(); !refusal.empty()) {
        refuse_start(refusal);
    } else {
        open_developer_menu(is_remote_defined);
    }
}

// The wait is over: the overlay disappears (an empty line would still draw its box).
void hide_loading_overlay() {
    if (LoadingStatus) LoadingStatus->clear();
}

// Trial results of a session that ended before they were saved or accepted by the server (a closed window, a
// program that could not end normally) are in the local results file: the person at this start learns where. An
// auto-run waits for nobody: it only logs the notice, which stays for the next start of a session.
void tell_where_unsaved_results_were_kept() {
    keep_unsaved_session_results();
    if (starts_auto_run()) {
        if (const std::optional<std::string> notice = kept_session_results_notice()) startup_log(*notice);
    } else if (const std::optional<std::string> notice = take_kept_session_results_notice()) {
        startup_log(*notice);
        startup_show_message(*notice);
    }
}

void choose_mode(const std::string& remote_url) {
    warn_about_parameters_not_understood(starts_auto_run());
    if (os_get_config() == "Demo") {
        if (!start_demo_session()) mode_not_available("The demo session");
        return;
    }
    loading_status_set("Connecting...");
    const bool is_remote_defined = !remote_url.empty();
    // Without a server the promise is already fulfilled, so the whole choice runs here, inside Create; with one,
    // it runs in the HTTP event that answers the connection test.
    PromiseRef connection = is_remote_defined ? API->test_connection() : promise_resolve(false);
    connection
        ->and_then([is_remote_defined](const engine::RValue& connected) {
            hide_loading_overlay();
            connection_continuation(connected.truthy(), is_remote_defined);
        })
        ->and_catch([](const engine::RValue& error) {
            hide_loading_overlay();
            startup_show_message(error.to_string());
            // An unattended run must not go on without its mode.
            startup_log_error("Start-up failed: " + error.to_string());
            engine::game_end(1);
        });
}

}  // namespace

std::string uncaught_rejection_report(const Promise& promise, bool debug_mode) {
    std::string text = "A promise was rejected but not caught:\n";
    text += "[#ff5555]|[/c]";
    text += "\n[#ff5555]| [/c]\"" + promise.reason().to_string() + "\"";
    text += "\n[#ff5555]|[/c]";
    text += "\n[#ff5555]| [/c]At:";
    const engine::RValue& stack = promise.debug_callstack();
    if (debug_mode && stack.is_array()) {
        const auto& entries = stack.array_value();
        const std::size_t n = entries.size();
        for (std::size_t k = n; k-- > 0;) {
            if (k == n - 1 && entries[k].is_numeric() && entries[k].to_real() == 0) continue;
            text += "\n[#ff5555]| [/c]" + entries[k].to_string();
        }
    }
    text += "\n[#ff5555]|__________[/c]";
    return text;
}

void log_uncaught_rejection(const PromiseRef& promise) {
    if (promise) startup_log_error(uncaught_rejection_report(*promise, DEBUG_MODE));
}

void obj_init::on_create() {
    engine::randomize();                                   // 2
    promises_set_uncaught_handler(log_uncaught_rejection);  // 3
    ProgramParams = get_program_parameters();              // 4
    // Before the logger opens its file: a log named like a file the run reads would empty that file.
    if (const std::string clash = command_line_file_clash(false); !clash.empty()) return refuse_start(clash);
    create_logger();                                       // 5
    initialize_font_names();                               // 6
    create_log_terminal();                                 // 7
    const std::string remote_url = initialize_server_environment();  // 8
    log_start_lines();                                     // 9
    load_active_debug_settings();                          // 10
    initialize_common_menu_configurations_step();          // 11
    create_debug_object();                                 // 12
    initialize_localization();                             // 13
    choose_language();                                     // 14
    initialize_configs();                                  // 15
    initialize_human_action_types_step();
    initialize_creature_pathfinding_step();
    initialize_trials();
    initialize_tilesets_step();
    initialize_level_cell_types();
    std::string base = remote_url;                         // 16
    if (base.empty() || base.back() != '/') base += "/";
    create_server_client(base);
    engine::draw_set_circle_precision(64);                 // 17
    if (!reload_game_configurations()) {                   // 18
        // The loader has reported the file and field; the program does not go on without a configuration.
        startup_show_message("The configuration cannot be used; see the log for the file and field.");
        engine::game_end(1);
        return;
    }
    create_world_presentation();                           // 19
    create_watermark();                                    // 20
    create_volume_button();                                // 21
    create_loading_overlay();                              // 22
    engine::window_set_size(1600, 900);                    // 23
    tell_where_unsaved_results_were_kept();
    choose_mode(remote_url);                               // 24
}

void register_program_objects() {
    engine::object_register<obj_init>(engine::obj::obj_init);
    register_logger_object();
    register_terminal_object();
    register_obj_trial();
    register_waiter_objects();
    register_game_menu_objects();
    register_obj_auto_runner();
    register_rock_and_foliage_objects();
    register_speech_bubble_object();
    register_world_presentation_objects();
    register_startup_objects();
    register_creature_objects();
    register_human_objects();
    register_obj_api();
    register_obj_debug();
    register_obj_debug_visualizer();
    register_obj_debug_menu();
    register_obj_debug_time_control_menu();
    register_debug_draw_objects();
    register_debug_window_objects();
    register_trial_huds();
}

}  // namespace qm
