// Auto-runs: every level of the active configuration with every combination of the trait values an auto-run
// configuration file lists, a set number of times each, played headless one after another, one results CSV row
// per trial. An auto-run is the last thing the program does: it ends the program when it completes (status 0
// after "Auto runs completed.") or when it cannot start or a run fails (status 1, the reason logged as an error),
// keeping every row already written.
#pragma once

#include <array>
#include <cstdint>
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

// One run: a combination of traits, a level file and the trial seed.
struct AutoRunEntry {
    std::shared_ptr<PersonalityTraits> traits;
    std::string filename;
    double seed = 0;
};

// The runs of an auto-run, in play order: each level in list order, each combination of the trait values
// (openness slowest, neuroticism fastest), num_runs_per_permutation runs (truncated toward zero) each. A run's
// level and combination are worked out from its index when it starts, so the plan holds only the value lists and
// the levels: memory does not grow with the number of runs, and the count alone bounds an auto-run.
class AutoRunPlan {
public:
    // About forty days of trials at 3.5 ms each: more could not finish.
    static constexpr std::uint64_t kMaxRuns = 1000000000;

    AutoRunPlan() = default;
    // Reads the five `options_` lists (a key that is missing or not an array gives no value, so no run) and
    // num_runs_per_permutation. Raises engine::PlatformError when that count is no number, or when the runs add up
    // to more than kMaxRuns (naming the count and the limit); either only while at least one level and one
    // combination exist. Counts without building anything.
    AutoRunPlan(const engine::RValue& auto_run_configs, std::vector<std::string> levels);

    std::uint64_t size() const { return runs_; }
    // Run `index` (below size()) with the given trial seed.
    AutoRunEntry run(std::uint64_t index, double seed) const;

private:
    std::vector<std::string> levels_;
    std::array<std::vector<double>, 5> values_;  // openness first, neuroticism last
    std::uint64_t runs_per_combination_ = 0;
    std::uint64_t runs_ = 0;
};

// The seed of the next run: one draw of the auto-run's generator, rng_irandom(2^32). Drawn as each run starts,
// in play order, so a seed gives the same run seeds as drawing them all before the first run.
double auto_run_draw_seed(Rng& rng);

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
