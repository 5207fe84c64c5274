// Runs the real program headless with a user id on the command line, against a loopback research server.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "build_configuration.h"

#include "../session/research_server.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent directories first, so one call can write a file deep in a new tree. Writing
// in binary mode replaces any earlier content byte for byte.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Each test gets a fresh temporary tree. It holds an environment file that points the program at
// the loopback research server, a one-row level with a player cell, and a config that lists that
// level.
struct ServerSessionProgram : ::testing::Test {
    void SetUp() override { QM_SKIP_IN_DEMO_BUILD(); }
    qm::test::ResearchServer research;
    fs::path dir;

    ServerSessionProgram() {
        std::random_device seed;
        // The process id and a random number keep parallel test processes and successive fixtures
        // from sharing a directory.
        dir = fs::temp_directory_path() / ("qm_e2e_server_" + std::to_string(::getpid()) + "_" + std::to_string(seed()));
        // The environment file is read from the per-user data area.
        write_file(dir / "user" / "Quillmere" / ".api_env.json",
                   "{ \"remote_url\": \"" + research.base() + "\", \"api_username\": \"n\", \"api_password\": \"p\" }");
        write_file(dir / "levels" / "a.txt", "p \n");
        write_file(dir / "custom.json", "{ \"levels\": [\"" + (dir / "levels" / "a.txt").string() + "\"] }");
        // Only "known" is registered, so any other user_id is refused by the server.
        research.users = {"known"};
    }
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    ~ServerSessionProgram() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    struct Run {
        int status = -1;
        std::string err;
    };
    // Runs from inside the fixture directory, so relative paths such as log_output_file=run.log
    // land there. It clears both display variables and asks for headless video, so no window
    // opens. XDG_DATA_HOME points at dir/user, which is where the environment file is found. The
    // frame cap and `timeout 120` bound a run that would never end. Stderr is kept in a file and
    // stdout is dropped.
    Run run(const std::string& arguments) {
        const fs::path err_file = dir / "stderr.txt";
        const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
                                    (dir / "user").string() + "' QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=200000 " +
                                    "timeout 120 '" + QM_PROGRAM + "' lang=en config='" +
                                    (dir / "custom.json").string() + "' " + arguments + " 2>'" + err_file.string() +
                                    "' >/dev/null";
        Run r;
        const int raw = std::system(command.c_str());
        // A run ended by a signal counts as -1. An exit from `timeout` (124) comes through as an
        // ordinary status.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // A missing stderr file leaves err empty rather than failing here.
        std::ifstream in(err_file);
        std::stringstream text;
        text << in.rdbuf();
        r.err = text.str();
        return r;
    }
};

TEST_F(ServerSessionProgram, AnUnknownUserIsToldAndTheProgramEndsWithAFailure) {
    const Run r = run("user_id=nobody");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_THAT(r.err, testing::HasSubstr("User ID nobody is not registered."));
    // Zero level requests show that the program stopped before any session work.
    EXPECT_EQ(research.level_requests, 0);  // no session started
}

TEST_F(ServerSessionProgram, AKnownUserWithEveryLevelSubmittedReachesTheEndOfTheSession) {
    // With the only configured level already submitted, nothing is left to play, so the run should
    // end with status 0.
    research.submitted["known"] = {(dir / "levels" / "a.txt").string()};
    const Run r = run("user_id=known");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, testing::Not(testing::HasSubstr("Failed")));
    EXPECT_EQ(research.level_requests, 1);
}

// The message boxes of a headless run stand on stderr as "[message] <text>": true when one of them holds `text` in
// its first line. A logged error's own box ("[message] Error: ...") is not the session's message.
bool box_says(const std::string& err, const std::string& text) {
    // Restarting the search at at + 1 visits each "[message] " once. The 10 skipped below is that
    // marker's length, so for a box at 40 whose line ends at 75, the text is the 25 characters
    // from 50.
    for (std::size_t at = err.find("[message] "); at != std::string::npos; at = err.find("[message] ", at + 1)) {
        const std::size_t end = err.find('\n', at);
        const std::string box = err.substr(at + 10, end == std::string::npos ? std::string::npos : end - at - 10);
        // rfind(prefix, 0) == 0 is a prefix test, so boxes opened by a logged error or warning are
        // passed over.
        if (box.rfind("Error: ", 0) != 0 && box.rfind("Warning: ", 0) != 0 && box.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Every case runs against the same fixture directory and server, so the loop resets their state
// before each arrange step.
TEST_F(ServerSessionProgram, AFailedSessionShowsItsMessageLogsTheSameAndEndsWithAFailure) {
    const std::string no_player = (dir / "levels" / "no_player.txt").string();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;  // in the box and in the log alike
    } cases[] = {
        {"no list of submitted levels", [&] { research.fail_levels = true; },
         "Failed to get user data: the server answered with HTTP status 500."},
        {"a reply that is not JSON", [&] { research.levels_body = "levels"; },
         "Failed to get user data: the server's reply is not JSON."},
        {"a malformed list of submitted levels", [&] { research.levels_body = "{}"; },
         "Failed to get user data: the server's list of submitted levels is not a list of level names."},
        {"a malformed total score", [&] { research.total_score_body = "[1]"; }, "total_score"},
        {"a level that cannot be read",
         [&] {
             // This write wins because the loop rewrites the default config before calling
             // arrange.
             write_file(dir / "custom.json",
                        "{ \"levels\": [\"" + (dir / "levels" / "missing.txt").string() + "\"] }");
         },
         "missing.txt\" cannot be read."},
        {"a level without a player cell",
         [&] {
             // The only row has no "p", so the level parses but cannot hold a trial.
             write_file(no_player, "r m\n");
             write_file(dir / "custom.json", "{ \"levels\": [\"" + no_player + "\"] }");
         },
         "The level file \"" + no_player + "\" has no player cell (\"p\"), so no trial can be played on it."},
    };
    for (const Case& c : cases) {
        // Labels any failure below with the case's name.
        SCOPED_TRACE(c.name);
        research.fail_levels = false;
        research.levels_body.clear();
        research.total_score_body.clear();
        write_file(dir / "custom.json", "{ \"levels\": [\"" + (dir / "levels" / "a.txt").string() + "\"] }");
        c.arrange();
        // Running with a log file checks that the message reaches the log as well as the box.
        const Run r = run("user_id=known log_output_file=run.log");
        // Status 1 at once: not the frame limit's 0, nor the time limit's 124.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(box_says(r.err, c.message)) << r.err;
        std::ifstream log(dir / "run.log");
        std::stringstream text;
        text << log.rdbuf();
        // The same message must also appear in the log file.
        EXPECT_THAT(text.str(), testing::HasSubstr(c.message));
    }
}

}  // namespace
