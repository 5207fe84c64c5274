/*
 * Tests the auto-run: the plan that turns an auto-run configuration and a level list into an
 * ordered list of runs, each with a seed, and the frame-driven runner that plays them, writes one
 * CSV row per run and ends the program with a finish code. The fixture registers the persistent
 * auto-runner object, makes the clock manual, creates a uniquely named temporary folder and
 * installs configurations listing two small fixture levels; its destructor puts the real clock
 * back and removes the folder. Tests call auto_run_trials, drive frames with run_until_end, then
 * inspect the finish code, the captured log lines and the written file. whole_run_list builds the
 * expected list all at once, so the plan's per-index answers can be checked against it.
 */
#include "trial/auto_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/json.h"
#include "presentation/obj_foliage.h"
#include "trial/auto_run_trial.h"
#include "trial/loading_status_call.h"
#include "trial/trial_data.h"
#include "trial_world_fixture.h"
#include "util/file_helpers.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Fixture root from the build-time QM_TEST_FIXTURES macro; the trailing slash lets relative names
// be appended directly.
const std::string kFixtures = std::string(QM_TEST_FIXTURES) + "/trial/";

// Builds the array of full fixture level paths, in the given order, that the tests assign to the
// configurations' levels.
engine::RValue levels_value(std::initializer_list<std::string> names) {
    engine::RValue list = engine::RValue::array();
    for (const auto& n : names) list.array_value().emplace_back(kFixtures + "levels/" + n);
    return list;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits on '\r' alone, because each CSV row ends with a carriage return, and drops that '\r' from
// every row: "a;\rb;\r" gives {"a;", "b;"} and empty text gives no rows. The expectation fails if
// any text follows the last '\r'.
std::vector<std::string> rows_of(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
        rows.push_back(text.substr(start, cr - start));
    EXPECT_EQ(start, text.size()) << "text after the last row";
    return rows;
}

struct AutoRunTest : test::TrialWorld {
    fs::path dir;
    AutoRunTest() {
        // The auto-runner type is added to the fixture's object scope and marked persistent before
        // any run is started.
        scope.add<obj_auto_runner>(engine::obj::obj_auto_runner);
        engine::object_set_persistent(engine::obj::obj_auto_runner, true);
        register_rock_and_foliage_objects();
        // A manual clock makes frame timing independent of wall time; the destructor switches back
        // with clock_set_real.
        engine::clock_set_manual(16667);
        std::random_device seed;
        // A random number in the folder name keeps concurrently running test processes from
        // sharing one temporary folder.
        dir = fs::temp_directory_path() / ("qm_auto_run_" + std::to_string(seed()));
        fs::create_directories(dir);
        // A trial time of 0.05 gives three ticks per trial (see obj_trial_test); the second
        // argument sets how many AI human trait ranges the configurations hold.
        auto c = test::test_configs(0.05, 10);
        c->levels = levels_value({"small_a.txt", "small_b.txt"});
        Configs = c;
    }
    ~AutoRunTest() override {
        engine::clock_set_real();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Runs frames until the game is told to end (or a frame limit, which fails the test).
    int run_until_end(int max_frames = 200) {
        // run_frame returns false once the game is told to end; game_finish then gives the code,
        // which is 0 after a completed auto-run and 1 after a failed one in these tests. Hitting
        // the frame cap fails the test and returns -1.
        for (int k = 0; k < max_frames; ++k)
            if (!engine::run_frame()) return engine::game_finish();
        ADD_FAILURE() << "the auto-run did not end";
        return -1;
    }
};

// The run list as it was once made whole before the first run: every level, every combination, every run, the
// seeds drawn in that order.
std::vector<AutoRunEntry> whole_run_list(const engine::RValue& configs, const std::vector<std::string>& levels,
                                         Rng& rng) {
    // A missing key or a non-array value yields an empty list, which leaves the trait product with
    // no combinations and so no runs.
    auto values = [&](const char* key) {
        std::vector<double> list;
        const engine::RValue v = configs.struct_value().get(key);
        if (v.is_array())
            for (const engine::RValue& x : v.array_value()) list.push_back(x.to_real());
        return list;
    };
    const auto combinations = personality_traits_make_all_permutations(
        values("options_openness"), values("options_conscientiousness"), values("options_extraversion"),
        values("options_agreeableness"), values("options_neuroticism"));
    std::vector<AutoRunEntry> list;
    // Order is level first, then trait combination, then run number, and one seed is drawn per
    // entry in exactly that order; the plan must reproduce this draw sequence.
    for (const std::string& level : levels)
        for (const auto& traits : combinations) {
            // to_real also converts string counts such as "1", and trunc drops the fraction: 3.7
            // gives 3 runs, while a negative count runs the loop zero times.
            const double count = std::trunc(configs.struct_value().get("num_runs_per_permutation").to_real());
            for (double k = 0; k < count; k += 1) list.push_back({traits, level, rng.rng_irandom(4294967296.0)});
        }
    return list;
}

TEST_F(AutoRunTest, RunListCombinesLevelsAndTraitsWithSeedsDrawnInPlayOrder) {
    // The fixture yields two openness values times two runs, so four runs per level; with two
    // levels that makes 8.
    const engine::RValue configs = file_read_json(kFixtures + "auto_run.json");
    const AutoRunPlan plan(configs, {"one", "two"});
    ASSERT_EQ(plan.size(), 8u);
    Rng rng(42);
    Rng same(42);
    const char* levels[] = {"one", "one", "one", "one", "two", "two", "two", "two"};
    const double openness[] = {0.2, 0.2, 0.8, 0.8, 0.2, 0.2, 0.8, 0.8};
    for (std::size_t k = 0; k < 8; ++k) {
        // auto_run_draw_seed takes the next seed from rng before each run is worked out, and that
        // seed must equal an rng_irandom(4294967296.0) draw from an identically seeded generator.
        const AutoRunEntry entry = plan.run(k, auto_run_draw_seed(rng));
        EXPECT_EQ(entry.filename, levels[k]);
        EXPECT_EQ(entry.traits->openness, openness[k]);
        EXPECT_EQ(entry.seed, same.rng_irandom(4294967296.0)) << k;
    }

    // With two combinations: a count of 2.9 truncates to 2 runs, giving 4; the string "3" gives 6;
    // -1 gives 0; removing one trait list leaves no combinations, so 0 even with a count of 1.
    engine::RValue counted = configs;
    counted.struct_value().set("num_runs_per_permutation", 2.9);
    EXPECT_EQ(AutoRunPlan(counted, {"one"}).size(), 4u);
    counted.struct_value().set("num_runs_per_permutation", "3");
    EXPECT_EQ(AutoRunPlan(counted, {"one"}).size(), 6u);
    counted.struct_value().set("num_runs_per_permutation", -1);
    EXPECT_EQ(AutoRunPlan(counted, {"one"}).size(), 0u);
    counted.struct_value().remove("options_neuroticism");
    counted.struct_value().set("num_runs_per_permutation", 1);
    EXPECT_EQ(AutoRunPlan(counted, {"one"}).size(), 0u);
}

// Each run worked out from its index as it starts is the run at that place of the whole list, seed included.
TEST_F(AutoRunTest, RunsWorkedOutOneByOneAreTheWholeListInOrder) {
    // Counts per case over three levels: 2 combinations times 2 runs times 3 levels is 12; 48
    // combinations times 3 (3.7 truncated) times 3 is 432; 48 times 1 (the string "1") times 3 is
    // 144; the empty neuroticism list gives 0.
    const char* files[] = {
        R"({"options_openness": [0.2, 0.8], "options_conscientiousness": [0.5], "options_extraversion": [0.5],
            "options_agreeableness": [0.5], "options_neuroticism": [0.5], "num_runs_per_permutation": 2})",
        R"({"options_openness": [0.1, 0.5, 0.9], "options_conscientiousness": [0.3, 0.7],
            "options_extraversion": [0.4], "options_agreeableness": [0, 0.25, 0.75, 1], "options_neuroticism": [0.6, 0.2],
            "num_runs_per_permutation": 3.7})",
        R"({"options_openness": [1, 2], "options_conscientiousness": [3, 4], "options_extraversion": [5, 6],
            "options_agreeableness": [7, 8], "options_neuroticism": [9, 10, 11], "num_runs_per_permutation": "1"})",
        R"({"options_openness": [0.5], "options_conscientiousness": [0.5], "options_extraversion": [0.5],
            "options_agreeableness": [0.5], "options_neuroticism": [], "num_runs_per_permutation": 5})",
    };
    const std::vector<std::string> levels = {"a.txt", "b.txt", "c.txt"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const engine::RValue configs = engine::json_parse(file);
        Rng whole_rng(1234);
        const std::vector<AutoRunEntry> whole = whole_run_list(configs, levels, whole_rng);
        const AutoRunPlan plan(configs, levels);
        ASSERT_EQ(plan.size(), whole.size());
        Rng rng(1234);
        for (std::size_t k = 0; k < whole.size(); ++k) {
            const AutoRunEntry entry = plan.run(k, auto_run_draw_seed(rng));
            EXPECT_EQ(entry.filename, whole[k].filename) << k;
            EXPECT_EQ(entry.seed, whole[k].seed) << k;
            EXPECT_EQ(entry.traits->openness, whole[k].traits->openness) << k;
            EXPECT_EQ(entry.traits->conscientiousness, whole[k].traits->conscientiousness) << k;
            EXPECT_EQ(entry.traits->extraversion, whole[k].traits->extraversion) << k;
            EXPECT_EQ(entry.traits->agreeableness, whole[k].traits->agreeableness) << k;
            EXPECT_EQ(entry.traits->neuroticism, whole[k].traits->neuroticism) << k;
        }
        // Both generators have drawn once per run, so equal state shows the plan drew no extra
        // values.
        EXPECT_EQ(rng.seed, whole_rng.seed);
    }
}

TEST_F(AutoRunTest, PlaysEveryRunWritesHeaderAndOneRowEachAndEndsTheProgram) {
    const fs::path out = dir / "trials.csv";
    auto_run_trials(kFixtures + "auto_run.json", out.string(), std::make_shared<Rng>(7));
    // The seed line is logged by auto_run_trials itself, before any frame is run.
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, "Auto run seed: \"7\""));
    EXPECT_EQ(run_until_end(), 0);
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, "Auto runs completed."));
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Info, "Starting auto run #8"));
    // The loading status shows the current run number over the total.
    EXPECT_EQ(loading_status_last_text(), "8/8");
    const auto rows = rows_of(read_file(out));
    // Nine rows: the header plus one row for each of the eight runs.
    ASSERT_EQ(rows.size(), 9u);
    // rows_of stripped the '\r' that the header text ends with, so it is added back for the
    // comparison.
    EXPECT_EQ(rows[0] + "\r", trial_data_as_csv_headers());
    // small_a: 1 monster, 1 food, one "h", one "5", one "0", one sand cell; play order 1; the empty user id last.
    EXPECT_EQ(rows[1].rfind(";1.0.0.0;" + kFixtures + "levels/small_a.txt;1;3;1;0;0;0;0;1;0;0;0;0;1;1;1;1;", 6), 6u)
        << rows[1];
    EXPECT_EQ(rows[1].substr(0, 7), "test-1;");
    EXPECT_EQ(rows[1].substr(rows[1].size() - 2), ";;");
    // In the last row small_b shows 2 food, no humans, 2 monsters, no sand and play order 8,
    // because play order is the run's number in the whole list.
    EXPECT_NE(rows[8].find("small_b.txt;2;0;0;0;0;0;0;0;0;0;0;0;0;2;0;8;"), std::string::npos) << rows[8];
    // The last run was given the sum of the earlier scores: 100 + 0.75 + openness each (openness .2 .2 .8 .8 .2 .2 .8).
    EXPECT_NEAR(Trial->total_score_before_this_trial, 7 * 100.75 + 3.2, 1e-9);
}

// A throwing score expression must stop the auto-run with code 1 and an error naming the field;
// the file keeps only the header, so the header is written before the first run plays.
TEST_F(AutoRunTest, AScoreExpressionThatFailsStopsTheAutoRunNamingTheField) {
    auto c = std::make_shared<GameConfigurations>(*Configs);
    c->trial_score = ConfigExpression("trial_score", []() -> engine::RValue {
        throw engine::PlatformError("unable to convert string \"x\" to number");
    });
    Configs = c;
    const fs::path out = dir / "failed.csv";
    auto_run_trials(kFixtures + "auto_run.json", out.string(), std::make_shared<Rng>(3));
    EXPECT_EQ(run_until_end(), 1);
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error, "trial_score"));
    EXPECT_EQ(rows_of(read_file(out)).size(), 1u);  // the header only
}

TEST_F(AutoRunTest, SameSeedSameBytesAndAnotherSeedOtherRows) {
    auto run = [&](double seed, const std::string& name) {
        const fs::path out = dir / name;
        auto_run_trials(kFixtures + "auto_run.json", out.string(), std::make_shared<Rng>(seed));
        EXPECT_EQ(run_until_end(), 0);
        // game_end_reset clears the ended state so that the next auto_run_trials in the same test
        // can run frames again.
        engine::game_end_reset();
        return read_file(out);
    };
    const std::string a = run(11, "a.csv"), b = run(11, "b.csv"), c = run(12, "c.csv");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Covers a configuration that is a JSON array, a missing file, a configuration without a run count
// and an output folder that does not exist; each fails with code 1 and its own logged reason.
TEST_F(AutoRunTest, UnusableConfigurationOrOutputEndsWithAFailureAndAReason) {
    auto fails = [&](const std::string& config, const fs::path& out, const std::string& reason) {
        // Lines are cleared so each reason is looked for only among the lines of its own attempt.
        capture.lines.clear();
        auto_run_trials(config, out.string(), std::make_shared<Rng>(1));
        EXPECT_EQ(run_until_end(), 1) << config;
        engine::game_end_reset();
        EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error, reason)) << reason;
        EXPECT_FALSE(capture.has(StartupReportCapture::Line::Level::Info, "Auto runs completed."));
    };
    fails(kFixtures + "auto_run_array.json", dir / "x.csv", "Failed to read auto-run configurations.");
    fails(kFixtures + "missing.json", dir / "x.csv", "Failed to read auto-run configurations.");
    fails(kFixtures + "auto_run_no_count.json", dir / "x.csv", "num_runs_per_permutation is not a number");
    fails(kFixtures + "auto_run.json", dir / "no_such_folder" / "x.csv", "Failed to open file for writing.");
    // An unopenable output path must not cause its folder to be created.
    EXPECT_FALSE(fs::exists(dir / "no_such_folder"));
}

// An auto-run that would play no trial ends with a failure and the reason; the results file is not even made.
TEST_F(AutoRunTest, NothingToPlayEndsWithAFailureAndLeavesNoResultsFile) {
    const std::string options =
        "\"options_conscientiousness\": [0.5], \"options_extraversion\": [0.5], \"options_agreeableness\": [0.5], "
        "\"options_neuroticism\": [0.5]";
    struct Case {
        std::string config;  // the auto-run configuration's text
        bool no_levels;      // the configuration lists no level
        std::string reason;
    } cases[] = {
        {"{ \"options_openess\": [0.5], " + options + ", \"num_runs_per_permutation\": 1 }", false,
         "has no \"options_openness\" (it has \"options_openess\", which is not read), so it combines no trait "
         "values and plays no trial."},
        {"{ " + options + ", \"num_runs_per_permutation\": 1 }", false, "has no \"options_openness\", so it"},
        {"{ \"options_openness\": [], " + options + ", \"num_runs_per_permutation\": 1 }", false,
         "'s \"options_openness\" lists no value, so it plays no trial."},
        {"{ \"options_openness\": 0.5, " + options + ", \"num_runs_per_permutation\": 1 }", false,
         "'s \"options_openness\" is not a list of values"},
        {"{ \"options_openness\": [0.5], " + options + ", \"num_runs_per_permutation\": 0 }", false,
         "'s \"num_runs_per_permutation\" is 0, so it plays no trial; it must be 1 or more."},
        {"{ \"options_openness\": [0.5], " + options + ", \"num_runs_per_permutation\": -3 }", false,
         "\"num_runs_per_permutation\" is -3"},
        {"{ \"options_openness\": [0.5], " + options + ", \"num_runs_per_permutation\": \"0.9\" }", false,
         "\"num_runs_per_permutation\" is 0.90"},
        {"{ \"options_openness\": [0.5], " + options + ", \"num_runs_per_permutation\": 1 }", true,
         "The configuration's \"levels\" lists no level, so the auto-run plays no trial."},
    };
    for (const Case& c : cases) {
        auto configs = test::test_configs(0.05, 10);
        // An empty levels array makes the case fail for lack of levels, while the others keep one
        // valid level and fail on the configuration.
        configs->levels = c.no_levels ? engine::RValue::array() : levels_value({"small_a.txt"});
        Configs = configs;
        const fs::path config = dir / "auto.json";
        std::ofstream(config) << c.config;
        const fs::path out = dir / "out.csv";
        capture.lines.clear();
        auto_run_trials(config.string(), out.string(), std::make_shared<Rng>(1));
        EXPECT_EQ(run_until_end(), 1) << c.config;
        engine::game_end_reset();
        // The error names the configuration file, except in the no-levels case, where only the
        // "Auto run failed: " prefix is checked.
        EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error, "Auto run failed: " +
                                (c.no_levels ? std::string() : "The auto-run configuration \"" + config.string() + "\"")))
            << c.config;
        EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error, c.reason)) << c.reason;
        EXPECT_FALSE(capture.has(StartupReportCapture::Line::Level::Info, "Auto runs completed."));
        // Nothing to play is detected before the output file is opened, so it never exists.
        EXPECT_FALSE(fs::exists(out)) << c.config;
    }
}

// A level without a player cell cannot make a trial: the run stops naming the file, keeping the rows before it.
TEST_F(AutoRunTest, ALevelWithoutAPlayerStopsTheAutoRunNamingTheFile) {
    const fs::path empty = dir / "empty.txt";
    const fs::path no_player = dir / "no_player.txt";
    std::ofstream(empty) << "";
    // Walls, a monster and food but no "p" cell.
    std::ofstream(no_player) << "xxx\nxmf\nxxx\n";
    for (const fs::path& level : {empty, no_player}) {
        auto c = test::test_configs(0.05, 10);
        c->levels = levels_value({"small_b.txt"});
        // The bad level comes after small_b, so the four small_b runs finish and are written
        // before the failure.
        c->levels.array_value().emplace_back(level.string());
        Configs = c;
        const fs::path out = dir / "partial.csv";
        capture.lines.clear();
        auto_run_trials(kFixtures + "auto_run.json", out.string(), std::make_shared<Rng>(3));
        EXPECT_EQ(run_until_end(), 1);
        engine::game_end_reset();
        EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error,
                                "The level file \"" + level.string() +
                                    "\" has no player cell (\"p\"), so no trial can be played on it."));
        EXPECT_EQ(rows_of(read_file(out)).size(), 5u);  // the header and the four runs of the first level
    }
}

TEST_F(AutoRunTest, AFailedRunStopsTheAutoRunKeepingTheRowsWritten) {
    auto c = test::test_configs(0.05, 10);
    // The missing level follows small_b, so its four rows are already written when the run fails.
    c->levels = levels_value({"small_b.txt", "no_such_level.txt"});
    Configs = c;
    const fs::path out = dir / "partial.csv";
    auto_run_trials(kFixtures + "auto_run.json", out.string(), std::make_shared<Rng>(3));
    EXPECT_EQ(run_until_end(), 1);
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error, "no_such_level.txt"));
    EXPECT_EQ(rows_of(read_file(out)).size(), 5u);  // the header and the four runs of the first level
}

TEST_F(AutoRunTest, HeadlessRecordCountsTheLevelsCells) {
    std::vector<std::string> warnings;
    // Rows "h33" and "0ps": "h" counts once as num_humans_h, each "3" as type 3, "0" as type 0 and
    // "s" as sand, so there are four humans and the player cell is not among them.
    const Level level = level_from_lines({"h33", "0ps"}, std::string("l"), warnings);
    // Arguments are the level filename, play order 4, default traits, seed 9, a perished result
    // and the parsed level.
    const TrialData d = auto_run_trial_data("l.txt", 4, PersonalityTraits{}, 9, TrialResult{TRES_PERISHED}, level);
    EXPECT_EQ(d.level_info.num_humans_h, 1);
    EXPECT_EQ(d.level_info.num_humans_by_type[0], 1);
    EXPECT_EQ(d.level_info.num_humans_by_type[3], 2);
    EXPECT_EQ(d.level_info.num_humans, 4);
    EXPECT_EQ(d.level_info.num_sand, 1);
    EXPECT_EQ(*d.user_id, "");
    EXPECT_EQ(*d.game_version, "1.0.0.0");
}

}  // namespace
}  // namespace qm
