// An auto-run counts its runs before anything else and holds nothing per run: a count past the limit is refused at
// once with the count and the limit named, and one at the limit costs no more than a small one.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/json.h"
#include "trial/auto_run.h"

namespace qm {
namespace {

std::string values(int n) {
    std::string list;
    for (int k = 0; k < n; ++k) list += (k ? ", " : "") + std::to_string(k / static_cast<double>(n));
    return "[" + list + "]";
}

// An auto-run configuration with `per_trait` values of each trait.
engine::RValue configs_with(int per_trait, const engine::RValue& count) {
    engine::RValue configs = engine::json_parse(
        "{\"options_openness\": " + values(per_trait) + ", \"options_conscientiousness\": " + values(per_trait) +
        ", \"options_extraversion\": " + values(per_trait) + ", \"options_agreeableness\": " + values(per_trait) +
        ", \"options_neuroticism\": " + values(per_trait) + "}");
    configs.struct_value().set("num_runs_per_permutation", count);
    return configs;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(AutoRunLimits, ACountPastTheLimitIsRefusedAtOnceNamingTheCountAndTheLimit) {
    struct Case {
        int per_trait;
        engine::RValue count;
        std::string runs;
    } cases[] = {
        {1, engine::RValue(1e18), "2000000000000000000 runs (num_runs_per_permutation 1000000000000000000 for each "
                                  "of 1 trait combinations on 2 levels)"},
        {1, engine::RValue(HUGE_VAL), "inf runs (num_runs_per_permutation inf"},
        {1, engine::RValue(1e300), "2e+300 runs (num_runs_per_permutation 1e+300"},
        {1, engine::RValue(500000001.0), "1000000002 runs"},
        // 10^10 combinations: nothing is made per combination either.
        {100, engine::RValue(1.0), "20000000000 runs (num_runs_per_permutation 1 for each of 10000000000 trait "
                                   "combinations on 2 levels)"},
        // Past 64 bits, still counted exactly.
        {100, engine::RValue(1e9), "20000000000000000000 runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        const engine::RValue configs = configs_with(c.per_trait, c.count);
        const auto start = std::chrono::steady_clock::now();
        try {
            AutoRunPlan(configs, {"one", "two"});
            ADD_FAILURE() << "no error";
        } catch (const engine::PlatformError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("The auto run would play " + c.runs), std::string::npos) << text;
            EXPECT_NE(text.find("at most 1000000000 runs fit one auto run."), std::string::npos) << text;
        }
        EXPECT_LT(seconds_since(start), 1.0);
    }
}

TEST(AutoRunLimits, RunsUpToTheLimitArePlannedWithoutMemoryPerRun) {
    const auto start = std::chrono::steady_clock::now();
    const AutoRunPlan at_limit(configs_with(1, engine::RValue(500000000.0)), {"one", "two"});
    EXPECT_EQ(at_limit.size(), 1000000000u);
    // A study of five values a trait on four levels, 81 runs each.
    const AutoRunPlan study(configs_with(5, engine::RValue(81.0)), {"a", "b", "c", "d"});
    EXPECT_EQ(study.size(), 1012500u);
    EXPECT_LT(seconds_since(start), 1.0);
    // The last runs are found from their index as well as the first.
    const AutoRunEntry last = at_limit.run(at_limit.size() - 1, 7);
    EXPECT_EQ(last.filename, "two");
    EXPECT_EQ(last.seed, 7);
    const AutoRunEntry study_last = study.run(study.size() - 1, 0);
    EXPECT_EQ(study_last.filename, "d");
    EXPECT_EQ(study_last.traits->openness, 0.8);
    EXPECT_EQ(study_last.traits->neuroticism, 0.8);
    EXPECT_EQ(study.run(81 * 3125, 0).filename, "b");
    EXPECT_EQ(study.run(81 * 3125 - 1, 0).filename, "a");
    EXPECT_EQ(study.run(81, 0).traits->neuroticism, 0.2);
    EXPECT_EQ(study.run(80, 0).traits->neuroticism, 0);
}

}  // namespace
}  // namespace qm
