// Runs the real program headless as an unattended auto-run on fixture levels.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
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
    fs::path dir;
    AutoRunProgram() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("qm_e2e_auto_" + std::to_string(::getpid()) + "_" + std::to_string(seed()));
        fs::create_directories(dir / "user");
        config = dir / "custom.json";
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

    // The custom configuration the runs use (the fixture's custom.json unless a test names another).
    fs::path config;

    // The shell command of one run; `launcher` goes before the program (a time limit, or exec).
    std::string command(const std::string& launcher, const std::string& arguments) const {
        return "cd '" + dir.string() + "' && " + launcher + " env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
               (dir / "user").string() + "' QUILLMERE_VIDEO=headless '" + QM_PROGRAM + "' lang=en config='" +
               config.string() + "' " + arguments + " 2>'" + (dir / "stderr.txt").string() + "' >/dev/null";
    }

    // The program without a display, a private data area, and a time limit so a hang fails instead of waiting.
    Run run(const std::string& arguments) {
        Run r;
        const int raw = std::system(command("timeout 120", arguments).c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read_file(dir / "stderr.txt");
        return r;
    }

    // The same program started in the background; its process id (the shell execs into it).
    pid_t start(const std::string& arguments) {
        const std::string line = command("exec", arguments);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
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
    // The last trial is cleaned up as the program ends, after the logger's own Clean Up: its line is there too.
    EXPECT_GT(log.rfind(" Trial cleaned up.\n"), log.find(" Auto runs completed.\n"));
}

// The cells of a results CSV: rows end with "\r", every cell with ";".
std::vector<std::vector<std::string>> csv_cells(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(csv);
    for (std::string row; std::getline(in, row, '\r');) {
        std::vector<std::string> cells;
        std::istringstream cells_in(row);
        for (std::string cell; std::getline(cells_in, cell, ';');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(AutoRunProgram, ANegativeSeedPlaysRealTrialsAsItsValueInTheGeneratorsRange) {
    // A level where the player finds food at once.
    write_file(dir / "levels" / "food.txt", "fff\nfpf\nfff\n");
    write_file(dir / "food.json", "{ \"levels\": [\"" + (dir / "levels" / "food.txt").string() +
                                      "\"], \"trial_time\": 20 }");
    config = dir / "food.json";

    const Run negative = run("auto_run_config=auto.json auto_run_output=negative.csv auto_run_seed=-100000");
    ASSERT_EQ(negative.status, 0) << negative.err;
    EXPECT_THAT(negative.err, testing::HasSubstr("The seed -100000 is used as 4294867296"));
    const std::string csv = read_file(dir / "negative.csv");
    const auto rows = csv_cells(csv);
    ASSERT_EQ(rows.size(), 5u) << csv;  // the header and 2 openness values x 2 runs
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
    };
    const std::size_t food = column("level_info.num_food"), left = column("result.num_food_remaining");
    ASSERT_LT(std::max(food, left), rows[0].size());
    for (std::size_t k = 1; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k][food], "8");
        EXPECT_LT(std::stod(rows[k][left]), 8);  // food was eaten
    }

    // The same run as the seed's value in range; a fractional seed runs as its whole part.
    ASSERT_EQ(run("auto_run_config=auto.json auto_run_output=in_range.csv auto_run_seed=4294867296").status, 0);
    EXPECT_EQ(read_file(dir / "in_range.csv"), csv);
    ASSERT_EQ(run("auto_run_config=auto.json auto_run_output=whole.csv auto_run_seed=42").status, 0);
    ASSERT_EQ(run("auto_run_config=auto.json auto_run_output=fraction.csv auto_run_seed=42.75").status, 0);
    EXPECT_EQ(read_file(dir / "fraction.csv"), read_file(dir / "whole.csv"));

    // A seed beyond any number has no value in range: refused.
    const Run infinite = run("auto_run_config=auto.json auto_run_output=infinite.csv auto_run_seed=1e999");
    EXPECT_EQ(infinite.status, 1) << infinite.err;
    EXPECT_THAT(infinite.err, testing::HasSubstr("is not a finite number"));
}

TEST_F(AutoRunProgram, AStopSignalEndsTheRunWithEveryLogLineInTheLogFile) {
    write_file(dir / "long.json",
               "{ \"options_openness\": [0.2, 0.8], \"options_conscientiousness\": [0.5], "
               "\"options_extraversion\": [0.5], \"options_agreeableness\": [0.5], "
               "\"options_neuroticism\": [0.5], \"num_runs_per_permutation\": 100000 }");
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        fs::remove(dir / "run.log");
        fs::remove(dir / "stderr.txt");
        const pid_t pid = start("auto_run_config=long.json auto_run_output=long.csv log_output_file=run.log");
        ASSERT_GT(pid, 0);
        // Some trials in, between two batches of the log file.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (read_file(dir / "stderr.txt").find("Starting auto run #30\n") == std::string::npos &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(pid, signal_number);
        int raw = 0;
        ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
        // It ends by the signal, as the parent expects of a stopped program.
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << raw;

        const std::string err = read_file(dir / "stderr.txt");
        const std::string log = read_file(dir / "run.log");
        const std::vector<std::string> console = log_lines(err);
        EXPECT_THAT(err, testing::HasSubstr("Starting auto run #30\n"));
        EXPECT_EQ(log_lines(log), console);
        const std::string stop_line = std::string("Stopping: the program received ") +
                                      (signal_number == SIGTERM ? "SIGTERM" : "SIGINT") + ".";
        EXPECT_THAT(log, testing::HasSubstr(stop_line));
        // Every trial's end is there, up to the last one's.
        const auto count = [&](const std::string& what) {
            std::size_t n = 0;
            for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
            return n;
        };
        EXPECT_GE(count("Trial initialized."), 29u);  // run #30 had started
        EXPECT_EQ(count("Trial cleaned up."), count("Trial initialized."));
    }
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
