// Auto-runs: every level of the active configuration with every combination of the trait values an auto-run
// configuration file lists, a set number of times each, played headless one after another, one results CSV row
// per trial. An auto-run is the last thing the program does: it ends the program when it completes (status 0
// after "Auto runs completed.") or when it cannot start or a run fails (status 1, the reason logged as an error),
// keeping every row already written.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/promise.h"
#include "engine/instance.h"
#include "engine/rvalue.h"
#include "random/rng.h"
#include "trial/personality_traits.h"

namespace qm {

// One run: a combination of traits (shared by the runs of that combination), a level file and the trial seed.
struct AutoRunEntry {
    std::shared_ptr<PersonalityTraits> traits;
    std::string filename;
    double seed = 0;
};

class obj_auto_runner : public engine::Instance {
public:
    engine::RValue auto_run_configs;
    std::string output_csv_filename;
    std::shared_ptr<Rng> rng;
    std::function<void()> callback;
    std::vector<AutoRunEntry> params;
    std::size_t current_param_index = 0;
    bool running = false;
    int file = -1;
    double total_score = 0;

    // Builds the run list (seeds drawn from `rng`, one per run in play order), opens the output file and writes
    // the header row. Raises an error when num_runs_per_permutation cannot be read as a number or the output
    // file cannot be opened ("Failed to open file for writing.").
    void initialize(engine::RValue auto_run_configs, std::string output_csv_filename, std::shared_ptr<Rng> rng,
                    std::function<void()> callback);
    // Starts the next run, or, with none left, calls the callback and destroys itself.
    void on_step() override;
    void on_clean_up() override;
};

// The run list of an auto-run configuration over the levels, in play order: each level, each combination
// (openness slowest, neuroticism fastest), num_runs_per_permutation runs (truncated toward zero) each, every run
// with a seed drawn with rng_irandom(2^32).
std::vector<AutoRunEntry> auto_run_make_params(const engine::RValue& auto_run_configs,
                                               const std::vector<std::string>& levels, Rng& rng);

// Starts an auto-run. The configuration file and the output path are used as given (callers turn a path typed by
// the user into an absolute one). The promise is fulfilled once all runs are done and the program has been told
// to end; it is rejected when the configuration cannot be read or the runner cannot be set up.
PromiseRef auto_run_trials(const std::string& config_filename, const std::string& output_csv_filename,
                           std::shared_ptr<Rng> rng);

// The auto-run's generator from a seed that a person gave (on the command line or in the developer menu's
// prompt): a seed outside the generator's range is brought into it (rng_seed_in_range), and the log says which
// seed is used then. Null for a seed that is not a finite number.
std::shared_ptr<Rng> auto_run_rng(double given_seed);

void register_obj_auto_runner();

}  // namespace qm
