// Runs the real program headless as an auto-run over configuration input that it must refuse, or take with a
// warning, where it enters: stray keys, calls of too many arguments, nesting beyond the limits, expressions that
// give no finite number, and a generated level batch used as the custom configuration.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/paths.h"
#include "random/rng.h"
#include "world/ground_tileset.h"
#include "world/level_batch.h"
#include "world/level_cell_type.h"

#include "text_files.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

namespace {

using test::count_csv_rows;
using test::read_file;
using test::write_file;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

struct ConfigInputProgram : ::testing::Test {
    fs::path dir;
    ConfigInputProgram() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("qm_e2e_config_" + std::to_string(::getpid()) + "_" + std::to_string(seed()));
        fs::create_directories(dir / "user");
        // A player among walls and food: the trial makes a human, so every human formula is evaluated.
        write_file(dir / "levels" / "p.txt", "xxxxx\nxp fx\nx f x\nxxxxx\n");
        write_file(dir / "auto.json",
                   "{ \"options_openness\": [0.1, 0.9], \"options_conscientiousness\": [0.5], "
                   "\"options_extraversion\": [0.5], \"options_agreeableness\": [0.5], "
                   "\"options_neuroticism\": [0.5], \"num_runs_per_permutation\": 1 }");
    }
    ~ConfigInputProgram() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // A custom configuration over the fixture level with short trials, plus `fields` (JSON members, each
    // followed by a comma).
    void write_custom(const std::string& fields) {
        write_file(dir / "custom.json", "{ " + fields + " \"levels\": [\"" + (dir / "levels" / "p.txt").string() +
                                            "\"], \"trial_time\": 1 }");
    }

    struct Run {
        int status = -1;
        std::string err;
        double seconds = 0;
    };

    // The program without a display, with a private data area and a time limit, so a hang fails.
    Run run(const std::string& config) {
        const fs::path err_file = dir / "stderr.txt";
        const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
                                    (dir / "user").string() + "' QUILLMERE_VIDEO=headless timeout 120 '" +
                                    QM_PROGRAM + "' lang=en config='" + config +
                                    "' auto_run_config=auto.json auto_run_output=out.csv auto_run_seed=42 2>'" +
                                    err_file.string() + "' >/dev/null";
        Run r;
        const auto start = std::chrono::steady_clock::now();
        const int raw = std::system(command.c_str());
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read_file(err_file);
        return r;
    }
    Run run_custom() { return run((dir / "custom.json").string()); }
};

TEST_F(ConfigInputProgram, KeysThatAreNotFieldsAreIgnoredWithOneWarningNamingThem) {
    write_custom("\"_comment\": \"notes for the reader\", \"_also\": 1, ");
    const Run r = run_custom();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("defines \"_comment\", \"_also\", which are not configuration fields; ignored."));
    EXPECT_THAT(r.err, HasSubstr("Auto runs completed."));
    EXPECT_EQ(count_csv_rows(read_file(dir / "out.csv")), 3);  // the header and two trials
}

TEST_F(ConfigInputProgram, UnusableExpressionsEndTheRunWithStatusOneNamingTheField) {
    struct Case {
        std::string field, expression, reason;
    } cases[] = {
        // Sixteen arguments: the last one would be dropped without a word.
        {"move_speed_explore", "max(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, (O + 1))",
         "A call takes at most 15 arguments; this one has 16."},
        // Not a number at openness 0.1, a number at 0.5 (where the formula is tried when loaded): the trial stops.
        {"move_speed_explore", "sqrt(O - 0.3)", "gave NaN where a finite number is needed"},
        // Not a number at 0.5 already: refused while loading.
        {"human_sight_range", "sqrt(O - 0.6)", "gave NaN where a finite number is needed"},
        {"human_sight_range", "(1 / (O - O))", "gave inf where a finite number is needed"},
        {"move_speed_explore", repeated("(", 60000) + "O" + repeated(")", 60000), "nested too deeply"},
        {"move_speed_explore", repeated("-", 60000) + "O", "nested too deeply"},
        {"move_speed_explore", "O" + repeated(" + O", 50000), "nested too deeply"},
    };
    for (const Case& c : cases) {
        write_custom("\"" + c.field + "\": \"" + c.expression + "\", ");
        const Run r = run_custom();
        const std::string shown = c.expression.substr(0, 40);
        EXPECT_EQ(r.status, 1) << shown << "\n" << r.err.substr(0, 4000);
        EXPECT_THAT(r.err, HasSubstr("\"" + c.field + "\"")) << shown;
        EXPECT_THAT(r.err, HasSubstr(c.reason)) << shown;
        EXPECT_THAT(r.err, Not(HasSubstr("Auto runs completed."))) << shown;
        EXPECT_LT(r.seconds, 60) << shown;
    }
}

TEST_F(ConfigInputProgram, DeeplyNestedConfigurationTextEndsWithStatusOne) {
    write_file(dir / "deep.json", "{ \"levels\": " + repeated("[", 200000) + repeated("]", 200000) + " }");
    const Run r = run((dir / "deep.json").string());
    EXPECT_EQ(r.status, 1) << r.err.substr(0, 4000);
    EXPECT_THAT(r.err, HasSubstr("nested deeper than 512 levels"));
    EXPECT_THAT(r.err, HasSubstr("deep.json"));
}

TEST_F(ConfigInputProgram, AGeneratedLevelBatchPlaysAsTheCustomConfiguration) {
    // The batch as the developer menu's generator writes it into the per-user data area.
    engine::set_user_data_dir((dir / "user" / "Quillmere").string());
    qm::initialize_level_cell_types();
    qm::initialize_tilesets();
    qm::LevelGeneratorConfig config;
    config.min_width = config.min_height = 10;
    config.max_width = config.max_height = 12;
    config.monster_amounts = {{1, 1}};
    config.food_amounts = {{2, 2}};
    config.human_amounts = {{1, 1}};
    config.sand_amounts = {{0, 5}};
    config.num_variations = 2;
    qm::Rng rng(5);
    const qm::LevelBatchResult batch =
        qm::write_levels_batch(config, qm::level_batch_default_root(), "my_batch", rng);
    engine::set_user_data_dir("");
    ASSERT_TRUE(batch.ok()) << batch.summary();
    ASSERT_EQ(batch.written.size(), 2u);

    const Run r = run("generated_levels/my_batch/levels_config");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("Loaded custom configurations from \"generated_levels/my_batch/levels_config.json\""));
    const std::string csv = read_file(dir / "out.csv");
    EXPECT_EQ(count_csv_rows(csv), 5);  // the header, two levels, two openness values
    for (const char* level : {"generated_levels\\my_batch\\level_1.txt;", "generated_levels\\my_batch\\level_2.txt;"})
        EXPECT_THAT(csv, HasSubstr(level));
    EXPECT_THAT(r.err, Not(HasSubstr("Failed to read level")));
}

}  // namespace
