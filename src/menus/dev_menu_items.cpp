#include "menus/dev_menu_items.h"

#include <utility>

#include "engine/clock.h"
#include "engine/datetime.h"
#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "engine/global_random.h"
#include "engine/paths.h"
#include "engine/rvalue.h"
#include "random/rng.h"
#include "startup/startup_services.h"
#include "trial/auto_run.h"
#include "util/build_env.h"
#include "util/file_helpers.h"
#include "util/logger.h"
#include "util/platform_names.h"
#include "util/text_helpers.h"
#include "world/level_batch_files.h"
#include "world/level_for_trial.h"

namespace qm {

namespace {

constexpr double kSeedRange = 4294967296.0;  // 2^32: seeds from 0 to 2^32 inclusive

DevMenuTrialRunner& trial_runner() {
    static DevMenuTrialRunner runner;
    return runner;
}

// A cancelled dialog answers the empty text; an answer of blanks counts as cancelled too.
bool is_empty_answer(const std::string& answer) { return string_trim(answer).empty(); }

double random_seed() { return engine::irandom(kSeedRange); }

// Where the generator-file and auto-run-file dialogs open: the project's data folder when the build names the
// project, else the bundled data folder, which holds an example of each file.
std::string data_folder() {
    if (const auto project = build_tools_get_env_var("YYprojectDir")) return *project + "/datafiles";
    return engine::included_files_dir();
}

// The example generator file shipped in the data folder, offered by the generator's file dialog.
constexpr const char* kLevelGeneratorExample = "level_generator_example.json";

// The batch is written into one new folder under the batch root: a name that is a path (or climbs out of the
// root) would put files anywhere, so it is refused.
bool is_single_folder_name(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    const std::string trimmed = string_trim(name);
    return trimmed != "." && trimmed != "..";
}

// One level file played in one trial after another with one traits record, which each trial's menu edits.
struct RepeatedPlay : std::enable_shared_from_this<RepeatedPlay> {
    std::string level_filename;
    std::shared_ptr<PersonalityTraits> traits;

    void run() {
        std::string problem;  // logged with its reason by the loader
        const std::optional<Level> level = level_load_for_trial(engine::user_given_path(level_filename), problem);
        if (!level) {
            engine::show_message("Failed to load level from file.");
            return;
        }
        if (!trial_runner()) throw std::logic_error("The developer menu has no trial runner installed.");
        auto self = shared_from_this();
        trial_runner()(std::make_shared<const Level>(*level), random_seed(), traits, "Traits", 0)
            ->and_then([self](const engine::RValue&) { self->run(); })
            ->and_catch([](const engine::RValue& reason) { end_run_with_failure(reason.to_string()); });
    }
};

}  // namespace

std::string _generated_levels_directory_datetime_string(double datetime) {
    const int parts[] = {engine::date_get_year(datetime), engine::date_get_month(datetime),
                         engine::date_get_day(datetime),  engine::date_get_hour(datetime),
                         engine::date_get_minute(datetime), engine::date_get_second(datetime)};
    std::string text;
    for (int part : parts) {
        if (!text.empty()) text += "_";
        text += string_pad_left(engine::RValue(part), 2, "0");
    }
    return text;
}

std::optional<MenuResult> dev_menu_generate_levels() {
    // Drawn first, also when the developer then cancels.
    Rng rng(random_seed());
    const std::string generator_file =
        engine::get_open_filename_ext("*.json", kLevelGeneratorExample, data_folder(), "Select a generator file.");
    if (is_empty_answer(generator_file)) return std::nullopt;
    const engine::RValue config = file_read_json(engine::user_given_path(generator_file));
    if (!config.is_struct()) {
        log_error("Failed to read generator configurations.");
        return std::nullopt;
    }
    const std::string default_name =
        "levels_" + _generated_levels_directory_datetime_string(engine::date_current_datetime());
    // A folder that exists is written into only when the developer says so; otherwise the prompt comes back with
    // the name typed. The root folder is asked for once.
    std::optional<std::string> root;
    std::string name = default_name;
    for (;;) {
        name = engine::get_string("The levels will be generated under a directory.\n\nEnter directory name:", name);
        if (is_empty_answer(name)) break;
        if (!is_single_folder_name(name)) {
            engine::show_message("The directory name must be one folder name, without \"/\", \"\\\" or \"..\": " +
                                 name);
            break;
        }
        const std::optional<LevelGeneratorConfig> usable = level_generator_config_or_report(config);
        if (!usable) break;
        if (!root) root = level_batch_choose_root();
        if (level_batch_folder_confirmed(*root, name)) {
            generate_levels_batch_as_files(*usable, *root, name, rng);
            break;
        }
        if (!engine::dialogs_answered_by_person()) break;  // the prompt would answer the same name again
    }
    return MENU_RESULT_NONE;
}

std::optional<MenuResult> dev_menu_auto_run() {
    std::shared_ptr<Rng> rng;
    while (!rng) {
        const std::optional<double> seed =
            ask_number("Random seed\n(the default here is a randomized number)", engine::RValue(random_seed()));
        if (!seed) return std::nullopt;
        rng = auto_run_rng(*seed);
        if (!rng) engine::show_message("The seed must be a finite number: a whole number from 0 to 4294967295.");
    }
    const std::string config_file =
        engine::get_open_filename_ext("*.json", "", data_folder(), "Select an auto-run configuration file.");
    if (is_empty_answer(config_file)) return std::nullopt;
    const std::string results_file = engine::get_save_filename_ext("*.csv", "trials.csv", "", "Save results as");
    const int64_t start_time = engine::get_timer();
    // Dialog paths are the developer's own, relative to the working directory; an empty results path is passed
    // on as it is (the auto-run then reports that it cannot write it).
    auto_run_trials(engine::user_given_path(config_file),
                    results_file.empty() ? std::string() : engine::user_given_path(results_file), rng)
        ->and_then([start_time](const engine::RValue&) {
            const double seconds = static_cast<double>(engine::get_timer() - start_time) / 1000000.0;
            engine::show_message("Auto-run completed in " + engine::RValue(seconds).to_string() + " seconds.");
            engine::game_end();
        })
        ->and_catch([](const engine::RValue& reason) {
            // A rejection without a reason reaches here as the text "undefined"; the run's own error line in the
            // log says why.
            const std::string text = reason.to_string();
            engine::show_message(text == "undefined" ? std::string("Auto-run failed; see the log for the reason.")
                                                     : text);
        });
    return MENU_RESULT_CLOSE;
}

std::optional<MenuResult> dev_menu_play_level_repeatedly() {
    const std::string level_file = engine::get_open_filename_ext("*.txt", "", "", "Select a level file");
    if (is_empty_answer(level_file)) return std::nullopt;
    auto play = std::make_shared<RepeatedPlay>();
    play->level_filename = level_file;
    play->traits = std::make_shared<PersonalityTraits>(PersonalityTraits{0.5, 0.5, 0.5, 0.5, 0.5});
    play->run();
    return MENU_RESULT_NONE;
}

void set_dev_menu_trial_runner(DevMenuTrialRunner runner) { trial_runner() = std::move(runner); }

}  // namespace qm
