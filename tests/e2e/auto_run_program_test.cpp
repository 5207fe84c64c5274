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
        config = dir / "custom.json";
        // Levels with the player among ground, holes, rocks and sand only: the trials need no other creatures.
        write_file(dir / "levels" / "a.txt", "xxxx\nxprx\nxs x\nxxxx\n");
        write_file(dir / "levels" / "b.txt", "p s\n x \n");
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
               (dir / "user").string() + "' QUILLMERE_VIDEO=headless '" + QM_PROGRAM + "' " + arguments + " 2>'" +
               (dir / "stderr.txt").string() + "' >/dev/null";
    }
    // The arguments every run gives unless a test gives its own: English, over the custom configuration.
    std::string with_defaults(const std::string& arguments) const {
        return "lang=en config='" + config.string() + "' " + arguments;
    }

    // The program without a display, a private data area, and a time limit so a hang fails instead of waiting;
    // in English, over the fixture's custom configuration.
    Run run(const std::string& arguments) { return run_program(with_defaults(arguments)); }
    // The same with only the arguments given.
    Run run_program(const std::string& arguments) {
        Run r;
        const int raw = std::system(command("timeout 120", arguments).c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = read_file(dir / "stderr.txt");
        return r;
    }

    // The same program started in the background; its process id (the shell execs into it).
    pid_t start(const std::string& arguments) {
        const std::string line = command("exec", with_defaults(arguments));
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
    EXPECT_THAT(infinite.err, testing::HasSubstr("auto_run_seed=\"1e999\" is not a number"));
}

// Waits up to `seconds` for the text to appear in the file; whether it did.
bool wait_for_text(const fs::path& file, const std::string& text, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (read_file(file).find(text) == std::string::npos)
        if (std::chrono::steady_clock::now() >= limit) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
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
        wait_for_text(dir / "stderr.txt", "Starting auto run #30\n", 60);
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

namespace {

std::string a_trait_each() {
    return "{ \"options_openness\": [0.5], \"options_conscientiousness\": [0.5], \"options_extraversion\": [0.5], "
           "\"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5], \"num_runs_per_permutation\": 1 }";
}

// A configuration listing `levels` (paths) with trials of one second.
std::string levels_config(const std::vector<fs::path>& levels, const std::string& more = "") {
    std::string list;
    for (const fs::path& level : levels) list += (list.empty() ? "\"" : ", \"") + level.string() + "\"";
    return "{ \"levels\": [" + list + "], \"trial_time\": 1" + more + " }";
}

// Waits up to `seconds` for the process to end; its raw status, or -1 when it is still running then.
int wait_at_most(pid_t pid, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int raw = 0;
        if (::waitpid(pid, &raw, WNOHANG) == pid) return raw;
        if (std::chrono::steady_clock::now() >= limit) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Ends a process that outlived its test, and reaps it.
void end_for_good(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

TEST_F(AutoRunProgram, AStopSignalCutsALongTrialShortBetweenTwoTicks) {
    // A crowded level: one player among thousands of humans, a trial of minutes.
    std::string crowd = "p" + std::string(59, 'h') + "\n";
    for (int y = 1; y < 60; ++y) crowd += std::string(60, 'h') + "\n";
    write_file(dir / "levels" / "crowd.txt", crowd);
    // A short trial first, so there is a row to keep; then the crowd.
    write_file(dir / "crowd.json", "{ \"levels\": [\"" + (dir / "levels" / "a.txt").string() + "\", \"" +
                                       (dir / "levels" / "crowd.txt").string() + "\"], \"trial_time\": 600 }");
    config = dir / "crowd.json";
    write_file(dir / "one.json", a_trait_each());
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        fs::remove(dir / "stderr.txt");
        fs::remove(dir / "crowd.csv");
        const pid_t pid = start("auto_run_config=one.json auto_run_output=crowd.csv log_output_file=run.log");
        ASSERT_GT(pid, 0);
        if (!wait_for_text(dir / "stderr.txt", "Starting auto run #2\n", 120)) {
            end_for_good(pid);
            FAIL() << "the crowded trial did not start:\n" << read_file(dir / "stderr.txt");
        }
        // Well inside the crowded trial's ticks.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::kill(pid, signal_number);
        const auto signalled = std::chrono::steady_clock::now();
        const int raw = wait_at_most(pid, 20);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
        if (raw == -1) end_for_good(pid);
        ASSERT_NE(raw, -1) << "still running 20 s after the signal";
        // Well under a second on an idle machine; a sanitizer build's ending (its leak check) on a loaded one
        // takes longer. Without the check between ticks the crowded trial runs on for minutes.
        EXPECT_LT(took, 5.0);
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << raw;

        const std::string log = read_file(dir / "run.log");
        EXPECT_THAT(log, testing::HasSubstr(std::string("Stopping: the program received ") +
                                            (signal_number == SIGTERM ? "SIGTERM" : "SIGINT") + "."));
        EXPECT_THAT(log, testing::Not(testing::HasSubstr("Auto run failed")));
        // The first trial's row, and none for the trial cut short.
        const auto rows = csv_cells(read_file(dir / "crowd.csv"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_THAT(rows[1], testing::Contains((dir / "levels" / "a.txt").string()));
    }
}

// A configuration with `per_trait` values of each trait and `runs` runs of each combination.
std::string values_each(int per_trait, int runs) {
    std::string list;
    for (int k = 0; k < per_trait; ++k) list += (k ? ", " : "") + std::to_string((k + 0.5) / per_trait);
    std::string text = "{ ";
    for (const char* trait : {"openness", "conscientiousness", "extraversion", "agreeableness", "neuroticism"})
        text += "\"options_" + std::string(trait) + "\": [" + list + "], ";
    return text + "\"num_runs_per_permutation\": " + std::to_string(runs) + " }";
}

TEST_F(AutoRunProgram, AnAbsurdRunCountIsRefusedAtOnceNamingTheCountAndTheLimit) {
    // 100 values a trait: 10^10 combinations on the fixture's two levels.
    write_file(dir / "hundred.json", values_each(100, 1));
    const auto started = std::chrono::steady_clock::now();
    const int raw = std::system(command("timeout -s KILL 20", with_defaults("auto_run_config=hundred.json "
                                                                     "auto_run_output=hundred.csv")).c_str());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string err = read_file(dir / "stderr.txt");
    ASSERT_TRUE(WIFEXITED(raw)) << raw;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << err;
    EXPECT_LT(took, 10.0);
    EXPECT_THAT(err, testing::HasSubstr("The auto run would play 20000000000 runs (num_runs_per_permutation 1 for "
                                        "each of 10000000000 trait combinations on 2 levels); at most 1000000000 "
                                        "runs fit one auto run."));
    EXPECT_THAT(err, testing::Not(testing::HasSubstr("bad_alloc")));
}

TEST_F(AutoRunProgram, AStudyOfAMillionRunsStarts) {
    // Five values a trait on four levels, 81 runs each: 1,012,500 runs.
    const fs::path a = dir / "levels" / "a.txt", b = dir / "levels" / "b.txt";
    write_file(dir / "four.json", levels_config({a, b, a, b}));
    config = dir / "four.json";
    write_file(dir / "study.json", values_each(5, 81));
    const pid_t pid = start("auto_run_config=study.json auto_run_output=study.csv auto_run_seed=5");
    ASSERT_GT(pid, 0);
    const bool third = wait_for_text(dir / "stderr.txt", "Starting auto run #3\n", 60);
    ::kill(pid, SIGTERM);
    const int raw = wait_at_most(pid, 20);
    if (raw == -1) end_for_good(pid);
    const std::string err = read_file(dir / "stderr.txt");
    ASSERT_TRUE(third) << err;
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM) << raw;
    EXPECT_THAT(err, testing::Not(testing::HasSubstr("runs fit one auto run")));
    const auto rows = csv_cells(read_file(dir / "study.csv"));
    ASSERT_GE(rows.size(), 3u);  // the header and the first runs
    // The first runs are on the first level with the lowest value of every trait.
    EXPECT_THAT(rows[1], testing::Contains(a.string()));
    EXPECT_THAT(rows[2], testing::Contains("0.10"));
}

TEST_F(AutoRunProgram, RunningOutOfMemoryNamesWhatWasLoadedOrEvaluated) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the program itself on an allocation it cannot make";
#endif
    // 10 MB: one line of 5 MiB and 5 Mi lines, a grid of 2.6e13 cells.
    const fs::path big = dir / "levels" / "big.txt";
    write_file(big, "p" + std::string(5 << 20, 'x') + "\n" + std::string(5 << 20, '\n'));
    write_file(dir / "big.json", levels_config({big}));
    write_file(dir / "repeat.json", levels_config({dir / "levels" / "a.txt"},
                                                  ", \"trial_score\": \"string_length(string_repeat(\\\"x\\\", "
                                                  "100000000000000))\""));
    write_file(dir / "one.json", a_trait_each());
    struct Case {
        std::string config, named;
    } cases[] = {
        {"big.json", "The level file \"" + big.string() + "\" is too large: loading it needs more memory than there is"},
        {"repeat.json", "variable \"trial_score\" cannot be evaluated (every input at 0.5): Configuration expression "
                        "\"trial_score\" failed: it needs more memory than there is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        config = dir / c.config;
        // Less memory than the machine has, so that running out is quick and harms nothing else.
        const int raw = std::system(
            command("ulimit -v 4000000; timeout -s KILL 60", with_defaults("auto_run_config=one.json "
                                                                           "auto_run_output=out.csv"))
                .c_str());
        const std::string err = read_file(dir / "stderr.txt");
        ASSERT_TRUE(WIFEXITED(raw)) << raw;
        EXPECT_EQ(WEXITSTATUS(raw), 1) << err;
        EXPECT_THAT(err, testing::HasSubstr(c.named));
        EXPECT_THAT(err, testing::Not(testing::HasSubstr("bad_alloc")));
    }
}

// A name the per-user debug settings remember from a windowed run is not laid over an unattended run, and the
// memory stays; named on the command line, the same file is laid over the base, and the log says which.
TEST_F(AutoRunProgram, AnUnattendedRunLaysOnlyTheNamedConfigurationOverTheBase) {
    const fs::path settings = dir / "user" / "Quillmere" / "debug" / "debug_settings.json";
    const std::string remembered = "{\"custom_config\":\"remembered\",\"lang\":\"xx\"}";
    write_file(settings, remembered);
    write_file(dir / "user" / "Quillmere" / "remembered.json",
               levels_config({dir / "levels" / "a.txt"}, ", \"configuration_version\": \"remembered-1\""));
    write_file(dir / "one.json", a_trait_each());

    const Run plain = run_program("auto_run_config=one.json auto_run_output=plain.csv auto_run_seed=5");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_THAT(plain.err, testing::HasSubstr("No custom configurations were loaded, because none were specified."));
    EXPECT_THAT(plain.err, testing::Not(testing::HasSubstr("Loaded custom configurations")));
    EXPECT_THAT(plain.err, testing::Not(testing::HasSubstr("xx.ini")));  // nor the remembered language
    const std::string csv = read_file(dir / "plain.csv");
    EXPECT_EQ(count_rows(csv), 5) << csv;  // the header and the four shipped levels
    EXPECT_EQ(csv.find("remembered"), std::string::npos);
    EXPECT_EQ(read_file(settings), remembered);

    const Run named =
        run_program("config=remembered auto_run_config=one.json auto_run_output=named.csv auto_run_seed=5");
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_THAT(named.err, testing::HasSubstr("Loaded custom configurations from \"remembered.json\"."));
    const std::string named_csv = read_file(dir / "named.csv");
    EXPECT_EQ(count_rows(named_csv), 2);
    EXPECT_NE(named_csv.find("\rremembered-1;"), std::string::npos) << named_csv;
}

// An auto-run that would play nothing fails with the reason instead of reporting a header-only file as done.
TEST_F(AutoRunProgram, AnAutoRunWithNothingToPlayEndsWithStatusOne) {
    write_file(dir / "misspelt.json", "{ \"options_openess\": [0.5], \"options_conscientiousness\": [0.5], "
                                      "\"options_extraversion\": [0.5], \"options_agreeableness\": [0.5], "
                                      "\"options_neuroticism\": [0.5], \"num_runs_per_permutation\": 1 }");
    std::string empty_list = a_trait_each();
    empty_list.replace(empty_list.find("[0.5]"), 5, "[]");
    write_file(dir / "empty_list.json", empty_list);
    std::string no_runs = a_trait_each();
    no_runs.replace(no_runs.find("\"num_runs_per_permutation\": 1"), 29, "\"num_runs_per_permutation\": 0");
    write_file(dir / "no_runs.json", no_runs);
    write_file(dir / "one.json", a_trait_each());
    write_file(dir / "no_levels.json", levels_config({}));
    struct Case {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"auto_run_config=misspelt.json", "(it has \"options_openess\", which is not read)"},
        {"auto_run_config=empty_list.json", "\"options_openness\" lists no value, so it plays no trial."},
        {"auto_run_config=no_runs.json", "\"num_runs_per_permutation\" is 0, so it plays no trial"},
        {"config=" + (dir / "no_levels.json").string() + " auto_run_config=one.json",
         "The configuration's \"levels\" lists no level"},
    };
    for (const Case& c : cases) {
        const Run r = run_program("lang=en config='" + (dir / "custom.json").string() + "' " + c.arguments +
                                  " auto_run_output=empty.csv");
        EXPECT_EQ(r.status, 1) << c.arguments << "\n" << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr(c.reason)) << c.arguments;
        EXPECT_THAT(r.err, testing::Not(testing::HasSubstr("Auto runs completed.")));
        EXPECT_FALSE(fs::exists(dir / "empty.csv")) << c.arguments;
    }
}

// Without auto_run_output, an unattended run never replaces the save dialog's default file; when there is none,
// the default is used as before.
TEST_F(AutoRunProgram, AnExistingDefaultOutputIsLeftUntouched) {
    write_file(dir / "trials.csv", "precious\r");
    const Run refused = run("auto_run_config=auto.json auto_run_seed=1");
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_THAT(refused.err, testing::HasSubstr("The results file \"" + (dir / "trials.csv").string() +
                                                "\" exists already, and nobody is there to confirm replacing it; "
                                                "auto_run_output= chooses the results file."));
    EXPECT_THAT(refused.err, testing::Not(testing::HasSubstr("Starting auto runs")));
    EXPECT_EQ(read_file(dir / "trials.csv"), "precious\r");

    fs::remove(dir / "trials.csv");
    const Run fresh = run("auto_run_config=auto.json auto_run_seed=1");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(count_rows(read_file(dir / "trials.csv")), 9);
}

// Warnings logged in every trial (here: a cell character the level does not know) stay in the log; no message
// box opens for them, which in a window would stop the run until someone closes it.
TEST_F(AutoRunProgram, WarningsDuringAnAutoRunOpenNoMessageBoxes) {
    write_file(dir / "levels" / "q.txt", "pQ\n");
    write_file(dir / "q.json", levels_config({dir / "levels" / "q.txt"}));
    const Run r = run_program("lang=en config='" + (dir / "q.json").string() +
                              "' auto_run_config=auto.json auto_run_output=q.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, testing::HasSubstr("Failed to parse level cell from string \"Q\"."));
    EXPECT_EQ(r.err.find("[message]"), std::string::npos) << r.err;
}

// Inputs that cannot make a real trial are refused with the file and field or parameter they come from.
TEST_F(AutoRunProgram, InputsThatCannotMakeARealTrialAreRefused) {
    write_file(dir / "levels" / "none.txt", "xx\nxs\n");
    write_file(dir / "levels" / "empty.txt", "");
    write_file(dir / "no_time.json", levels_config({dir / "levels" / "a.txt"}, ", \"trial_time\": 0"));
    struct Case {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"auto_run_seed=abc", "auto_run_seed=\"abc\" is not a number; leave auto_run_seed out to draw a random seed."},
        {"auto_run_seed=42abc", "auto_run_seed=\"42abc\" is not a number"},
        {"auto_run_seed=", "auto_run_seed=\"\" is not a number"},
    };
    for (const Case& c : cases) {
        const Run r = run("auto_run_config=auto.json auto_run_output=out.csv " + c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments << "\n" << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr(c.reason)) << c.arguments;
        EXPECT_FALSE(fs::exists(dir / "out.csv")) << c.arguments;
    }

    const Run no_time =
        run_program("lang=en config='" + (dir / "no_time.json").string() + "' auto_run_config=auto.json "
                    "auto_run_output=out.csv");
    EXPECT_EQ(no_time.status, 1) << no_time.err;
    EXPECT_THAT(no_time.err, testing::HasSubstr("Configuration file \"" + (dir / "no_time.json").string() +
                                                "\" variable \"trial_time\" is 0; it must be above 0"));
    EXPECT_FALSE(fs::exists(dir / "out.csv"));

    // A level without a player cell stops the run at that level, keeping the rows of the levels before it.
    for (const char* level : {"none.txt", "empty.txt"}) {
        write_file(dir / "some.json", levels_config({dir / "levels" / "a.txt", dir / "levels" / level}));
        const Run r = run_program("lang=en config='" + (dir / "some.json").string() +
                                  "' auto_run_config=auto.json auto_run_output=some.csv");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr("The level file \"" + (dir / "levels" / level).string() +
                                              "\" has no player cell (\"p\"), so no trial can be played on it."));
        EXPECT_EQ(count_rows(read_file(dir / "some.csv")), 5) << level;  // the header and a.txt's four runs
    }
}

// A file the run writes that names one it reads, or its other output, is refused before anything is written.
TEST_F(AutoRunProgram, AnOutputNamingAnInputOrTheOtherOutputIsRefused) {
    const std::string auto_json = read_file(dir / "auto.json");
    const std::string level = read_file(dir / "levels" / "a.txt");
    const std::string custom = read_file(dir / "custom.json");
    struct Case {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"auto_run_output=auto.json", "auto_run_output \"" + (dir / "auto.json").string() +
                                          "\" names the same file as auto_run_config"},
        {"auto_run_output=out.csv log_output_file=./auto.json", "log_output_file \"" + (dir / "." / "auto.json").string() +
                                                                     "\" names the same file as auto_run_config"},
        {"auto_run_output=levels/a.txt", "names the same file as the level \"" + (dir / "levels" / "a.txt").string()},
        {"auto_run_output=out.csv log_output_file=custom.json", "names the same file as config"},
        {"auto_run_output=out.csv log_output_file=out.csv", "auto_run_output \"" + (dir / "out.csv").string() +
                                                                "\" names the same file as log_output_file"},
    };
    for (const Case& c : cases) {
        const Run r = run("auto_run_config=auto.json " + c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments << "\n" << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr(c.reason)) << c.arguments;
        EXPECT_EQ(read_file(dir / "auto.json"), auto_json);
        EXPECT_EQ(read_file(dir / "levels" / "a.txt"), level);
        EXPECT_EQ(read_file(dir / "custom.json"), custom);
        EXPECT_FALSE(fs::exists(dir / "out.csv")) << c.arguments;
    }
}

// Headless with no mode, nobody can answer the developer menu: the program ends at once, naming what it did not
// understand (here a mode written without its "=").
TEST_F(AutoRunProgram, HeadlessWithoutAModeEndsNamingWhatItDidNotUnderstand) {
    const Run mistyped = run_program("lang=en auto_run_config auto.json");
    EXPECT_EQ(mistyped.status, 1) << mistyped.err;
    EXPECT_THAT(mistyped.err, testing::HasSubstr("Nothing to do: the command line names no mode"));
    EXPECT_THAT(mistyped.err, testing::HasSubstr("These parameters were not understood: \"auto_run_config\", \"auto.json\""));
    EXPECT_THAT(mistyped.err, testing::Not(testing::HasSubstr("Developer menu opened")));

    const Run bare = run_program("lang=en");
    EXPECT_EQ(bare.status, 1) << bare.err;
    EXPECT_THAT(bare.err, testing::HasSubstr("nobody is there to answer the developer menu."));
    EXPECT_THAT(bare.err, testing::Not(testing::HasSubstr("not understood")));
}

}  // namespace

// A parameter that is not understood beside a mode is named in one warning, on stderr and in the log, without a
// message box, and the run goes on as without it (a bare auto_run_seed draws a random seed).
TEST_F(AutoRunProgram, AParameterNotUnderstoodBesideAModeIsNamedAndTheRunGoesOn) {
    struct Case {
        std::string extra;
        std::string named;
    } cases[] = {
        {"auto_run_seed", "These parameters were not understood: \"auto_run_seed\" (a parameter is key=value"},
        {"seed=42 Lang=de", "These parameters were not understood: \"seed=42\", \"Lang=de\" (a parameter is"},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "out.csv");
        const Run r = run("auto_run_config=auto.json auto_run_output=out.csv log_output_file=run.log " + c.extra);
        ASSERT_EQ(r.status, 0) << c.extra << "\n" << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr(c.named)) << c.extra;
        EXPECT_THAT(read_file(dir / "run.log"), testing::HasSubstr("Warning: ")) << c.extra;
        EXPECT_THAT(read_file(dir / "run.log"), testing::HasSubstr(c.named)) << c.extra;
        EXPECT_EQ(r.err.find("[message]"), std::string::npos) << r.err;
        EXPECT_EQ(count_rows(read_file(dir / "out.csv")), 9) << c.extra;
    }
    const Run clean = run("auto_run_config=auto.json auto_run_output=clean.csv auto_run_seed=3");
    ASSERT_EQ(clean.status, 0) << clean.err;
    EXPECT_THAT(clean.err, testing::Not(testing::HasSubstr("not understood")));
}

// Absurd but finite numbers in the configuration (speeds and ranges near the largest doubles) carry creatures far
// off the grid: the run plays to its end without any integer overflow (a sanitizer build stops at the first).
TEST_F(AutoRunProgram, AbsurdConfiguredNumbersPlayWithoutOverflow) {
    write_file(dir / "levels" / "crowd.txt", "xxxxxxx\nxp m fx\nx h0 mx\nxf m  x\nxxxxxxx\n");
    const std::string absurd[] = {
        ", \"monster_movement_speed\": -9.2e18",
        ", \"monster_movement_speed\": 9.2e18, \"monster_exploration_movement_speed\": -1e300",
        ", \"monster_exploration_movement_speed\": 1e300, \"monster_exploration_range\": 1e300, "
        "\"monster_sight_range\": 1e300",
        ", \"move_speed_explore\": \"0 - 9999999999999999999999999\", "
        "\"human_exploration_range\": \"9999999999999999999999999\", \"num_memory_slots\": 1e300",
    };
    for (const std::string& numbers : absurd) {
        write_file(dir / "absurd.json", levels_config({dir / "levels" / "crowd.txt"}, numbers));
        fs::remove(dir / "absurd.csv");
        const Run r = run_program("lang=en config='" + (dir / "absurd.json").string() +
                                  "' auto_run_config=auto.json auto_run_output=absurd.csv auto_run_seed=11");
        EXPECT_EQ(r.status, 0) << numbers << "\n" << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr("Auto runs completed.")) << numbers;
        EXPECT_EQ(count_rows(read_file(dir / "absurd.csv")), 5) << numbers;  // the header and 2 x 2 runs
    }
}
