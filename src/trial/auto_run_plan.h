// The runs of an auto-run, worked out one by one as they start: which level, which combination of trait values
// and which seed the i-th run plays, from the auto-run configuration's value lists alone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace qm
