// The real program with nothing asked of it on the command line opens the developer menu and stays in it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "build_configuration.h"
#include "text_files.h"

namespace fs = std::filesystem;

namespace {

struct DevRun {
    int status = -1;
    std::string err;
};

// Files to put in the run's per-user data area first: a name under it and the file's text.
using UserFiles = std::vector<std::pair<std::string, std::string>>;

DevRun run_quillmere(const std::string& environment, const std::string& arguments = "",
                     const UserFiles& user_files = {}) {
    const fs::path dir = fs::temp_directory_path() / ("qm_e2e_dev_" + std::to_string(::getpid()));
    fs::create_directories(dir / "user");
    for (const auto& [name, text] : user_files) test::write_file(dir / "user" / "Quillmere" / name, text);
    const fs::path err_file = dir / "stderr.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + (dir / "user").string() + "' " +
                                environment + " '" + QM_PROGRAM + "' " + arguments + " 2>'" + err_file.string() +
                                "' >/dev/null";
    DevRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err_file);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    fs::remove_all(dir);
    return run;
}

// Drawn with a real GL context (offscreen): the developer menu opens after start-up, the debug tools run over it,
// and the program runs its frames without an error.
TEST(DeveloperMenuProgram, WithoutAModeTheDeveloperMenuOpens) {
    QM_SKIP_IN_DEMO_BUILD();
    const DevRun run = run_quillmere("QUILLMERE_VIDEO=offscreen QUILLMERE_MAX_FRAMES=20", "lang=en");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("Developer menu opened (not connected to a server)."));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("rror")));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("not part of this build")));
}

// A language that cannot be used is reported in one box that also says what the participant gets instead: the
// English texts shipped with the program (a broken per-user copy of English included).
TEST(DeveloperMenuProgram, ALanguageThatCannotBeLoadedIsReportedWithTheEnglishShownInstead) {
    QM_SKIP_IN_DEMO_BUILD();
    const struct {
        std::string lang;
        UserFiles files;
        std::string reason;
    } cases[] = {
        {"xx", {{"localization/xx.ini", "not a language file\n"}},
         "Localization file \"localization/xx.ini\" holds no texts (section \"localization\")."},
        {"en", {{"localization/en.ini", "[localization]\n"}},
         "Localization file \"localization/en.ini\" holds no texts (section \"localization\")."},
        {"zz", {}, "Failed to load localization file \"localization/zz.ini\"."},
    };
    for (const auto& c : cases) {
        const DevRun run = run_quillmere("QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=5", "lang=" + c.lang, c.files);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string said = c.reason + " The language \"" + c.lang +
                                 "\" cannot be used; the shipped English texts are shown instead.";
        // The box (a "[message]" line headless) says both, in one text.
        std::istringstream lines(run.err);
        std::string line;
        bool boxed = false;
        while (std::getline(lines, line))
            boxed = boxed || (line.rfind("[message] ", 0) == 0 && line.find(said) != std::string::npos);
        EXPECT_TRUE(boxed) << c.lang << ":\n" << run.err;
    }
}

// A mode on the command line takes the place of the menu.
TEST(DeveloperMenuProgram, AnAutoRunOnTheCommandLineOpensNoMenu) {
    QM_SKIP_IN_DEMO_BUILD();
    const DevRun run = run_quillmere("QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=3",
                                  "lang=en auto_run_config=/nonexistent/auto_run.json auto_run_output=/dev/null");
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("Developer menu opened")));
}

// A server session asked of a run nobody can answer (headless, no frame limit) would wait for ever at the first
// traits window: it ends at once with a failure status and says why, before anything is sent or played.
TEST(DeveloperMenuProgram, AHeadlessServerSessionEndsInsteadOfWaiting) {
    QM_SKIP_IN_DEMO_BUILD();
    const DevRun run = run_quillmere("QUILLMERE_VIDEO=headless timeout 60", "lang=en user_id=someone");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("A server session needs a person to set the traits"));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("Trial initialized.")));
}

// The "Demo" build's program starts the demo's local session at once, whatever the command line names: its first
// trial is made and waits for the traits, no user is checked and no menu opens.
TEST(DeveloperMenuProgram, TheDemoBuildStartsTheDemoSession) {
    if (!qm::test::demo_build()) GTEST_SKIP() << "only a \"Demo\" build starts the demo session";
    const DevRun run = run_quillmere("QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=30", "lang=en user_id=someone");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("Build configuration: Demo"));
    EXPECT_THAT(run.err, testing::HasSubstr("Trial initialized."));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("Developer menu opened")));
    EXPECT_THAT(run.err, testing::Not(testing::HasSubstr("rror")));
}

}  // namespace
