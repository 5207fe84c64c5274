// The run list of an auto-run is made whole before the first run: a run count beyond what memory holds is refused
// at once, before anything is drawn or stored.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/json.h"
#include "trial/auto_run.h"

namespace qm {
namespace {

TEST(AutoRunLimits, AHugeRunCountIsRefusedAtOnce) {
    engine::RValue configs = engine::json_parse(
        R"({"options_openness": [0.2, 0.8], "options_conscientiousness": [0.5], "options_extraversion": [0.5],
            "options_agreeableness": [0.5], "options_neuroticism": [0.5]})");
    struct Case {
        engine::RValue count;
        std::string runs;
    } cases[] = {
        {engine::RValue(1e18), "4e+18 runs (num_runs_per_permutation 1e+18 for each of 2 trait combinations on 2 "
                               "levels)"},
        {engine::RValue(HUGE_VAL), "inf runs"},
        {engine::RValue(250001.0), "1000004 runs"},
    };
    for (const Case& c : cases) {
        configs.struct_value().set("num_runs_per_permutation", c.count);
        Rng rng(1);
        const Rng untouched(1);
        const auto start = std::chrono::steady_clock::now();
        try {
            auto_run_make_params(configs, {"one", "two"}, rng);
            ADD_FAILURE() << "no error for " << c.runs;
        } catch (const engine::PlatformError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("The auto run would play " + c.runs), std::string::npos) << text;
            EXPECT_NE(text.find("at most 1000000 runs fit one auto run."), std::string::npos) << text;
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
        EXPECT_EQ(rng.seed, untouched.seed);
    }
    configs.struct_value().set("num_runs_per_permutation", 250000.0);  // exactly the limit
    Rng rng(1);
    EXPECT_EQ(auto_run_make_params(configs, {"one", "two"}, rng).size(), 1000000u);
}

}  // namespace
}  // namespace qm
