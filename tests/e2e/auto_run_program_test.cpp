// Runs the real program headless as an unattended auto-run on fixture levels.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "build_configuration.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct AutoRunProgram : ::testing::Test {
    void SetUp() override { QM_SKIP_IN_DEMO_BUILD(); }
    fs::path dir;
    AutoRunProgram() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("qm_e2e_auto_" + std::to_string(::getpid()) + "_" + std::to_string(seed()));
        fs::create_directories(dir / "user");
        // Levels with ground, holes, rocks and sand only: the trials need no creatures.
        write_file(dir / "levels" / "a.txt", "xxxx\nx rx\nxs x\nxxxx\n");
        write_file(dir / "levels" / "b.txt", "  s\n x \n");
        write_file(dir / "custom.json", "{ \"levels\": [\"" + (dir / "levels" / "a.txt").string() + "\", \"" +
                                            (dir / "levels" / "b.txt").string() + "\"], \"trial_time\": 1 }");
        write_file(dir / "auto.json",
                   "{ \"options_openness\": [0.2, 0.8], \"options_conscientiousness\": [0.5], "
                   "\"options_extraversion\": [0.5], \"options_agreeableness\": [0.5], "
                   "\"options_neuroticism\": [0.5], \"num_runs_per_permutation\": 2 }");
    }
    ~AutoRunProgram() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    struct Run {
        int status = -1;
        std::string err;
    };

    // The program without a display, a private data area, and a time limit so a hang fails instead of waiting.
    Run run(const std::string& arguments) {
        const fs::path err_file = dir / "stderr.txt";
        const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
                                    (dir / "user").string() + "' QUILLMERE_VIDEO=headless timeout 120 '" +
                                    QM_PROGRAM + "' lang=en config='" + (dir / "custom.json").string() + "' " +
                                    arguments + " 2>'" + err_file.string() + "' >/dev/null";
        Run r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read_file(err_file);
        return r;
    }
};

int count_rows(const std::string& csv) {
    int rows = 0;
    for (char ch : csv) rows += ch == '\r' ? 1 : 0;
    return rows;
}

TEST_F(AutoRunProgram, PlaysEveryRunAndTheSameSeedGivesTheSameBytes) {
    const Run first = run("auto_run_config=auto.json auto_run_output=first.csv auto_run_seed=42");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.err, testing::HasSubstr("Auto runs completed."));
    // The start lines, in their order.
    std::size_t at = 0;
    for (const char* line : {"Program started.", "Build version: 1.0.0.0", "Build configuration: Default",
                             "Debug mode: true", "os_type: 6 os_linux", "os_browser: -1 browser_not_a_browser",
                             "Starting auto runs of one or more trials...", "Starting auto run #8"}) {
        at = first.err.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " (in order) in:\n" << first.err;
    }
    EXPECT_THAT(first.err, testing::HasSubstr("Auto run seed: \"42\""));
    const std::string csv = read_file(dir / "first.csv");
    EXPECT_EQ(count_rows(csv), 9);  // the header and 2 levels x 2 openness values x 2 runs
    EXPECT_EQ(csv.find('\n'), std::string::npos);
    EXPECT_EQ(csv.rfind("config_version;game_version;level_info.filename;", 0), 0u);

    const Run again = run("auto_run_config=auto.json auto_run_output=again.csv auto_run_seed=42");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(read_file(dir / "again.csv"), csv);

    const Run other = run("auto_run_config=auto.json auto_run_output=other.csv auto_run_seed=43");
    ASSERT_EQ(other.status, 0) << other.err;
    const std::string other_csv = read_file(dir / "other.csv");
    EXPECT_EQ(count_rows(other_csv), 9);
    EXPECT_NE(other_csv, csv);
}

// The lines of `text` that are log lines: a timestamp, after a "Warning: " or "Error: " label when there is one.
std::vector<std::string> log_lines(const std::string& text) {
    static const std::regex stamped(R"(^((Warning|Error): )?\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2} .*)");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (std::regex_match(line, stamped)) lines.push_back(line);
    return lines;
}

TEST_F(AutoRunProgram, TheLogFileNamedOnTheCommandLineGetsEveryLogLine) {
    const Run r = run("auto_run_config=auto.json auto_run_output=out.csv auto_run_seed=7 log_output_file=run.log");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = read_file(dir / "run.log");  // relative to the working directory
    const std::vector<std::string> console = log_lines(r.err);
    ASSERT_FALSE(console.empty()) << r.err;
    // Every line the console showed, in the same order and without markup, and nothing else.
    EXPECT_EQ(log_lines(log), console);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<std::ptrdiff_t>(console.size())) << log;
    EXPECT_THAT(log, testing::HasSubstr(" Program started.\n"));
    EXPECT_THAT(log, testing::HasSubstr(" Auto runs completed.\n"));
    EXPECT_EQ(log.find("[#"), std::string::npos);
}

TEST_F(AutoRunProgram, UnusableInputsEndWithAFailureStatusAndAReason) {
    write_file(dir / "array.json", "[1, 2]");
    write_file(dir / "no_count.json",
               "{ \"options_openness\": [0.5], \"options_conscientiousness\": [0.5], \"options_extraversion\": [0.5], "
               "\"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5] }");
    struct Case {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"auto_run_config=array.json auto_run_output=x.csv", "Failed to read auto-run configurations."},
        {"auto_run_config=no_count.json auto_run_output=x.csv", "num_runs_per_permutation is not a number"},
        {"auto_run_config=auto.json auto_run_output=no_such_folder/x.csv", "Failed to open file for writing."},
    };
    for (const Case& c : cases) {
        const Run r = run(c.arguments);
        EXPECT_NE(r.status, 0) << c.arguments;
        EXPECT_NE(r.status, 124) << "timed out: " << c.arguments;
        EXPECT_THAT(r.err, testing::HasSubstr(c.reason)) << c.arguments;
        EXPECT_THAT(r.err, testing::Not(testing::HasSubstr("Auto runs completed.")));
    }
    EXPECT_FALSE(fs::exists(dir / "no_such_folder"));

    // The rejected start is also reported as a rejection nobody caught, its reason undefined.
    const Run array = run("auto_run_config=array.json auto_run_output=x.csv");
    EXPECT_THAT(array.err, testing::HasSubstr("A promise was rejected but not caught:"));
    EXPECT_THAT(array.err, testing::HasSubstr("\"undefined\""));
}

}  // namespace
