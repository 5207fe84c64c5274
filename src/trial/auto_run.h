// Auto-runs: every level of the active configuration with every combination of the trait values an auto-run
// configuration file lists, a set number of times each, played headless one after another, one results CSV row
// per trial. An auto-run is the last thing the program does: it ends the program when it completes (status 0
// after "Auto runs completed.") or when it cannot start or a run fails (status 1, the reason logged as an error),
// keeping every row already written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/promise.h"
#include "engine/instance.h"
#include "engine/rvalue.h"
#include "random/rng.h"
#include "trial/auto_run_plan.h"
#include "trial/personality_traits.h"

namespace qm {

class obj_auto_runner : public engine::Instance {
public:
    engine::RValue auto_run_configs;
    std::string output_csv_filename;
    std::shared_ptr<Rng> rng;
    std::function<void()> callback;
    AutoRunPlan plan;
    std::uint64_t current_param_index = 0;
    bool running = false;
    int file = -1;
    double total_score = 0;

    // Plans the runs (their seeds are drawn from `rng` as each starts), opens the output file and writes the header
    // row. Raises an error when num_runs_per_permutation cannot be read as a number, the runs are more than
    // AutoRunPlan::kMaxRuns, or the output file cannot be opened ("Failed to open file for writing.").
    void initialize(engine::RValue auto_run_configs, std::string output_csv_filename, std::shared_ptr<Rng> rng,
                    std::function<void()> callback);
    // Starts the next run, or, with none left, calls the callback and destroys itself.
    void on_step() override;
    void on_clean_up() override;
};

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
