// Runs the real quillmere program headless.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs the program with extra environment settings (NAME=value words), without a display and with a private
// per-user data area.
ProgramRun run_program(const std::string& environment) {
    fs::path dir = fs::temp_directory_path() / ("qm_e2e_" + std::to_string(::getpid()));
    fs::create_directories(dir / "user");
    fs::path err_file = dir / "stderr.txt";
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + (dir / "user").string() + "' " +
                          environment + " '" + QM_PROGRAM + "' 2>'" + err_file.string() + "' >/dev/null";
    ProgramRun run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err_file);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    fs::remove_all(dir);
    return run;
}

TEST(Program, StartsHeadlessRunsFramesAndEndsWithStatusZero) {
    ProgramRun run = run_program("QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=30");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("error")));
}

TEST(Program, WithoutADisplayItChoosesHeadlessItself) {
    ProgramRun run = run_program("QUILLMERE_MAX_FRAMES=2");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(Program, UnreadableDataFolderStopsWithAClearError) {
    ProgramRun run = run_program("QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=5 QUILLMERE_DATAFILES=/nonexistent/qm_data");
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.err, testing::HasSubstr("cannot read the data folder \"/nonexistent/qm_data\""));
}

TEST(Program, BadFrameLimitIsReportedNotGuessed) {
    ProgramRun frames = run_program("QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=ten");
    EXPECT_NE(frames.status, 0);
    EXPECT_THAT(frames.err, testing::HasSubstr("QUILLMERE_MAX_FRAMES"));
}

// Graphics driver libraries loaded by one run of the program, as the dynamic loader reports them.
std::string graphics_libraries_loaded(const std::string& mode) {
    const fs::path log = fs::temp_directory_path() / ("qm_e2e_libs_" + std::to_string(::getpid()));
    fs::remove_all(log);
    fs::create_directories(log);
    ProgramRun run = run_program("QUILLMERE_VIDEO=" + mode + " QUILLMERE_MAX_FRAMES=5 LD_DEBUG=libs LD_DEBUG_OUTPUT='" +
                                 (log / "ld").string() + "'");
    EXPECT_EQ(run.status, 0) << mode << ": " << run.err;
    std::string found;
    for (const auto& entry : fs::directory_iterator(log)) {
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("calling init:") == std::string::npos) continue;
            for (const char* name : {"libEGL.so", "libGL.so", "libGLX", "_dri.so"})
                if (line.find(name) != std::string::npos) found += line.substr(line.find("calling init:") + 14) + "\n";
        }
    }
    fs::remove_all(log);
    return found;
}

TEST(Program, HeadlessNeverLoadsAGraphicsDriverWhileOffscreenDoes) {
    EXPECT_EQ(graphics_libraries_loaded("headless"), "");
    // The same check sees the drivers when a GL context is made, so an empty list above means something.
    EXPECT_THAT(graphics_libraries_loaded("offscreen"), testing::HasSubstr("libEGL.so"));
}

// A window that cannot open: asked for by name, the program stops and says why; guessed from a display that
// cannot be reached, it says so and runs headless.
TEST(Program, AWindowThatCannotOpenEndsOrFallsBackAsTheModeWasChosen) {
    struct Case {
        std::string environment;
        int status;
        std::string says;
    } cases[] = {
        {"QUILLMERE_VIDEO=window QUILLMERE_MAX_FRAMES=3", 1, "cannot start the window mode"},
        {"DISPLAY=:4242 QUILLMERE_MAX_FRAMES=3", 0, "cannot open a window ("},
    };
    for (const Case& c : cases) {
        ProgramRun run = run_program(c.environment);
        EXPECT_EQ(run.status, c.status) << c.environment << "\n" << run.err;
        EXPECT_THAT(run.err, testing::HasSubstr(c.says)) << c.environment;
    }
    EXPECT_THAT(run_program("DISPLAY=:4242 QUILLMERE_MAX_FRAMES=3").err, testing::HasSubstr("running headless"));
}

}  // namespace
