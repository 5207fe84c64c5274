#include "trial/auto_run_plan.h"

#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace qm {

namespace {

constexpr double kSeedRange = 4294967296.0;  // 2^32

using Count = unsigned __int128;  // holds any product of the counts below without overflow

// The values of one `options_` key; a key that is missing or not an array gives none.
std::vector<double> option_values(const engine::RValue& configs, const char* key) {
    std::vector<double> values;
    const engine::RValue list = configs.struct_value().get(key);
    if (!list.is_array()) return values;
    for (const engine::RValue& v : list.array_value()) values.push_back(v.to_real());
    return values;
}

// All digits of a count.
std::string count_text(Count n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

constexpr double kCountRange = 3.4e38;  // below 2^128: whole numbers below it convert to Count

// a * b * c, or nothing when it does not fit in 128 bits.
std::optional<Count> product(double a, Count b, Count c) {
    Count result = 0;
    if (!(a < kCountRange) || __builtin_mul_overflow(static_cast<Count>(a), b, &result) ||
        __builtin_mul_overflow(result, c, &result))
        return std::nullopt;
    return result;
}

// A whole number as all its digits; one too large for that (or infinite) by its rounded value.
std::string count_text(double n) {
    return n < kCountRange ? count_text(static_cast<Count>(n)) : fmt::format("{:.15g}", n);
}

[[noreturn]] void refuse_run_count(double per_combination, Count combinations, std::size_t levels) {
    const std::optional<Count> runs = product(per_combination, combinations, levels);
    throw engine::PlatformError(fmt::format(
        "The auto run would play {} runs (num_runs_per_permutation {} for each of {} trait combinations on {} "
        "levels); at most {} runs fit one auto run.",
        runs ? count_text(*runs)
             : count_text(per_combination * static_cast<double>(combinations) * static_cast<double>(levels)),
        count_text(per_combination), count_text(combinations), levels, AutoRunPlan::kMaxRuns));
}

}  // namespace

AutoRunPlan::AutoRunPlan(const engine::RValue& configs, std::vector<std::string> levels)
    : levels_(std::move(levels)),
      values_{option_values(configs, "options_openness"), option_values(configs, "options_conscientiousness"),
              option_values(configs, "options_extraversion"), option_values(configs, "options_agreeableness"),
              option_values(configs, "options_neuroticism")} {
    // The number of combinations, counted without overflow; past the limit it matters only for the message.
    Count combinations = 1;
    for (const std::vector<double>& values : values_)
        if (__builtin_mul_overflow(combinations, static_cast<Count>(values.size()), &combinations))
            combinations = ~Count{0};
    if (combinations == 0 || levels_.empty()) return;

    double per_combination = 0;
    try {
        per_combination = std::trunc(configs.struct_value().get("num_runs_per_permutation").to_real());
    } catch (const engine::PlatformError& e) {
        throw engine::PlatformError(
            std::string("The auto-run configuration's num_runs_per_permutation is not a number: ") + e.what());
    }
    if (!(per_combination > 0)) return;  // none, also for NaN
    const std::optional<Count> runs = product(per_combination, combinations, levels_.size());
    if (!runs || *runs > kMaxRuns) refuse_run_count(per_combination, combinations, levels_.size());
    runs_per_combination_ = static_cast<std::uint64_t>(per_combination);
    runs_ = static_cast<std::uint64_t>(*runs);
}

AutoRunEntry AutoRunPlan::run(std::uint64_t index, double seed) const {
    // The index in mixed radix: the run within its combination fastest, then neuroticism up to openness, then the
    // level slowest.
    std::uint64_t rest = index / runs_per_combination_;
    std::array<double, 5> chosen{};
    for (std::size_t k = values_.size(); k-- > 0;) {
        chosen[k] = values_[k][rest % values_[k].size()];
        rest /= values_[k].size();
    }
    AutoRunEntry entry;
    entry.traits = std::make_shared<PersonalityTraits>(
        PersonalityTraits{chosen[0], chosen[1], chosen[2], chosen[3], chosen[4]});
    entry.filename = levels_[rest];
    entry.seed = seed;
    return entry;
}

double auto_run_draw_seed(Rng& rng) { return rng.rng_irandom(kSeedRange); }

}  // namespace qm
