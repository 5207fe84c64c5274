/*
 * Plays each run of an auto-run plan one after another and writes one CSV row per finished trial.
 * auto_run_trials reads the JSON configuration, refuses a plan with nothing to play, and then
 * creates a persistent obj_auto_runner inside a promise whose resolver becomes the runner's
 * callback. The runner's step starts at most one trial at a time, guarded by running. The trial's
 * promise appends the row, adds its score to total_score and advances current_param_index. After
 * the last run the callback resolves the outer promise, which ends the program with status 0; a
 * rejected trial or an unreadable configuration ends it with status 1.
 */
#include "trial/auto_run.h"

#include <filesystem>
#include <utility>

#include "engine/files.h"
#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "startup/game_configurations.h"
#include "trial/auto_run_plan_check.h"
#include "trial/auto_run_trial.h"
#include "trial/loading_status_call.h"
#include "trial/trial_data.h"
#include "trial/trial_log.h"
#include "util/file_helpers.h"
#include "util/logger.h"

namespace qm {

namespace {

// The file is closed and reopened for appending at every 100th run index, index 0 included, so the
// handle opened in initialize is replaced before the first run.
constexpr std::size_t kReopenEvery = 100;

std::vector<std::string> configured_levels() {
    std::vector<std::string> levels;
    // Gives an empty list when no configuration is loaded or its levels are not an array.
    if (!Configs || !Configs->levels.is_array()) return levels;
    for (const engine::RValue& v : Configs->levels.array_value()) levels.push_back(v.to_string());
    return levels;
}

// An unattended run that cannot go on ends the program with a failure status and says why.
void auto_run_failed(const std::string& reason) {
    trial_log_error("Auto run failed: " + reason);
    engine::game_end(1);
}

}  // namespace

void obj_auto_runner::initialize(engine::RValue configs_arg, std::string output_arg, std::shared_ptr<Rng> rng_arg,
                                 std::function<void()> callback_arg) {
    auto_run_configs = std::move(configs_arg);
    output_csv_filename = std::move(output_arg);
    rng = std::move(rng_arg);
    callback = std::move(callback_arg);
    // Built from the auto-run configuration and the configured levels; its size is the number of
    // trials to play.
    plan = AutoRunPlan(auto_run_configs, configured_levels());
    current_param_index = 0;
    running = false;
    if (plan.size() == 0)
        trial_log_warning("The auto run has no runs: check the levels of the configuration and the options_ keys "
                          "and num_runs_per_permutation of the auto run configuration.");
    // The output path is the user's own: a folder that does not exist is an error, not something to create.
    const std::filesystem::path parent = std::filesystem::path(output_csv_filename).parent_path();
    std::error_code ec;
    // The file is opened only for a non-empty name whose folder exists; otherwise file keeps its
    // earlier value, and the check below throws when that value is negative.
    if (!output_csv_filename.empty() && (parent.empty() || std::filesystem::is_directory(parent, ec)))
        file = engine::file_text_open_write(output_csv_filename);
    if (file < 0) throw engine::PlatformError("Failed to open file for writing.");
    // The header row is written and flushed before any run, so a plan with no runs still leaves a
    // file with its header.
    engine::file_text_write_string(file, trial_data_as_csv_headers());
    engine::file_text_flush(file);
}

void obj_auto_runner::on_step() {
    // While a trial is in play, steps do nothing; the trial's completion clears running.
    if (running) return;
    if (file < 0) {
        // Set-up failed: never run without an open output file.
        engine::instance_destroy(*this);
        return;
    }
    if (current_param_index < plan.size()) {
        // Example: indices 0, 100 and 200 reopen the file; index 150 does not.
        if (current_param_index % kReopenEvery == 0) {
            engine::file_text_close(file);
            file = engine::file_text_open_append(output_csv_filename);
        }
        running = true;
        // The progress shows the one-based run number over the total, such as "3/250".
        loading_status_set(std::to_string(current_param_index + 1) + "/" + std::to_string(plan.size()));
        // The seed is drawn from the shared rng when each run starts, so seeds are drawn in plan
        // order.
        const AutoRunEntry entry = plan.run(current_param_index, auto_run_draw_seed(*rng));
        // The shared pointer held by the completion callback keeps the runner alive for as long as
        // that callback exists.
        const auto self = std::static_pointer_cast<obj_auto_runner>(shared_from_this());
        // Passes the one-based run number and the score gathered so far.
        auto_run_trial(entry.filename, static_cast<double>(current_param_index + 1), entry.traits, entry.seed,
                       total_score)
            ->and_then([self](const engine::RValue& data) {
                // The trial's score is read from result.trial_score in the returned data and added
                // to the running total.
                self->total_score += _struct_get_value_recursively(data, "result.trial_score").to_real();
                engine::file_text_write_string(self->file, trial_data_as_csv(data));
                // Every row reaches the disk as it is written: a crash later loses nothing already played.
                engine::file_text_flush(self->file);
                // Clearing running and advancing the index lets the next step start the following
                // run.
                self->running = false;
                self->current_param_index += 1;
            })
            ->and_catch([](const engine::RValue& reason) {
                trial_show_message(reason.to_string());
                // A failed trial ends the whole program; the index is not advanced and running
                // stays true.
                auto_run_failed(reason.to_string());
            });
        return;
    }
    // After the last run, the callback resolves the promise created in auto_run_trials.
    if (callback) callback();
    engine::instance_destroy(*this);
}

void obj_auto_runner::on_clean_up() {
    // Only a non-negative handle is closed, and it is set to -1 afterwards, so a second clean-up
    // closes nothing.
    if (file >= 0) {
        engine::file_text_close(file);
        file = -1;
    }
}

PromiseRef auto_run_trials(const std::string& config_filename, const std::string& output_csv_filename,
                           std::shared_ptr<Rng> rng) {
    // An auto-run plays unattended, also from a window: its warnings and errors reach the log and the console,
    // never message boxes, each of which would stop the run until someone closes it.
    scream_log_errors = false;
    // Nothing of the world is drawn in an auto-run.
    engine::instance_destroy(static_cast<engine::InstanceId>(engine::obj::obj_entity_shadow_renderer));
    engine::instance_destroy(static_cast<engine::InstanceId>(engine::obj::obj_obstacles_renderer));

    const engine::RValue configs = file_read_json(config_filename);
    if (!configs.is_struct()) {
        trial_log_error("Failed to read auto-run configurations.");
        auto_run_failed("the file \"" + config_filename + "\" cannot be read as a JSON object.");
        // Rejected without a reason: the failure is already logged and the program is already
        // ending.
        return promise_reject();
    }
    // Checked against the number of configured levels before any runner or output file is created.
    if (const std::string nothing = auto_run_nothing_to_play(config_filename, configs, configured_levels().size());
        !nothing.empty()) {
        auto_run_failed(nothing);
        return promise_reject(engine::RValue(nothing));
    }
    trial_log("Starting auto runs of one or more trials...");
    trial_log("Auto run configurations: \"" + config_filename + "\"");
    trial_log("Auto run output file: \"" + output_csv_filename + "\"");
    trial_log("Auto run seed: \"" + engine::RValue(rng->seed).to_string() + "\"");

    PromiseRef runs = Promise::create([&](const Resolver& resolve, const Resolver&) {
        auto runner = engine::instance_create_depth_as<obj_auto_runner>(0, 0, 0, engine::obj::obj_auto_runner);
        // The resolver is copied into the runner's callback, so the runner resolves this promise
        // when its last run is done.
        runner->initialize(configs, output_csv_filename, rng, [resolve] { resolve(); });
    });
    // The failure handler is attached to runs itself, apart from the success chain returned below.
    runs->and_catch([](const engine::RValue& reason) { auto_run_failed(reason.to_string()); });
    return runs->and_then([](const engine::RValue&) {
        trial_log("Auto runs completed.");
        // Status 0 marks a finished auto-run.
        engine::game_end(0);
    });
}

std::shared_ptr<Rng> auto_run_rng(double given_seed) {
    // A non-finite seed gives no generator at all, so callers must handle nullptr.
    if (!std::isfinite(given_seed)) return nullptr;
    auto rng = std::make_shared<Rng>(given_seed);
    // When the generator keeps a different seed than the one given, both are logged, and the runs
    // use the kept seed.
    if (rng->seed != given_seed)
        trial_log("The seed " + engine::RValue(given_seed).to_string() + " is used as " +
                  engine::RValue(rng->seed).to_string() + ": seeds are whole numbers from 0 to 4294967295.");
    return rng;
}

void register_obj_auto_runner() {
    engine::object_register<obj_auto_runner>(engine::obj::obj_auto_runner);
    // Marked persistent at registration, so every runner created later carries the flag.
    engine::object_set_persistent(engine::obj::obj_auto_runner, true);
}

}  // namespace qm
