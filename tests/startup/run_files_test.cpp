#include "startup/run_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "startup/program_parameters.h"
#include "startup_test_support.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::TempDataDirs;

// One file however it is named: through "..", a symbolic link or a hard link; a file that does not exist yet is
// compared by its path.
TEST(RunFiles, SameFileSeesThroughOtherNames) {
    TempDataDirs dirs;
    const fs::path dir = dirs.user();
    TempDataDirs::put(dir / "a" / "auto.json", "{}");
    fs::create_symlink(dir / "a" / "auto.json", dir / "link.json");
    fs::create_hard_link(dir / "a" / "auto.json", dir / "hard.json");
    const std::string file = (dir / "a" / "auto.json").string();
    EXPECT_TRUE(same_file(file, (dir / "a" / ".." / "a" / "auto.json").string()));
    EXPECT_TRUE(same_file(file, (dir / "link.json").string()));
    EXPECT_TRUE(same_file(file, (dir / "hard.json").string()));
    EXPECT_TRUE(same_file((dir / "new.csv").string(), (dir / "a" / ".." / "new.csv").string()));
    EXPECT_FALSE(same_file(file, (dir / "a" / "other.json").string()));
    EXPECT_FALSE(same_file((dir / "new.csv").string(), (dir / "new.log").string()));
}

TEST(RunFiles, AnOutputNamingAnInputOrTheOtherOutputIsAClash) {
    const std::vector<RunFile> inputs = {{"auto_run_config", "/tmp/qm_x/auto.json"},
                                         {"the level \"levels/a.txt\"", "/tmp/qm_x/levels/a.txt"}};
    EXPECT_EQ(run_file_clash(inputs, {{"auto_run_output", "/tmp/qm_x/out.csv"}, {"log_output_file", "/tmp/qm_x/run.log"}}),
              "");
    EXPECT_EQ(run_file_clash(inputs, {{"log_output_file", "/tmp/qm_x/auto.json"}}),
              "log_output_file \"/tmp/qm_x/auto.json\" names the same file as auto_run_config: a file the run writes "
              "must be none of the files it reads and not its other output.");
    EXPECT_THAT(run_file_clash(inputs, {{"auto_run_output", "/tmp/qm_x/levels/../levels/a.txt"}}),
                testing::HasSubstr("names the same file as the level \"levels/a.txt\""));
    EXPECT_THAT(run_file_clash(inputs, {{"log_output_file", "/tmp/qm_x/out.csv"}, {"auto_run_output", "/tmp/qm_x/out.csv"}}),
                testing::StartsWith("auto_run_output \"/tmp/qm_x/out.csv\" names the same file as log_output_file"));
}

// The files the command line names, as the program reads and writes them: the configuration files where the
// loader finds them (a per-user copy before the bundled one), command-line paths relative to the working directory.
TEST(RunFiles, CommandLineFilesAreTheOnesTheRunUses) {
    TempDataDirs dirs;
    dirs.put_user("configurations.json", "{}");
    ProgramParams = {};
    ProgramParams.auto_run_config = "auto.json";
    ProgramParams.config = "custom";
    ProgramParams.log_output_file = "run.log";
    ProgramParams.auto_run_output = "";  // writes nothing
    const std::vector<RunFile> inputs = command_line_input_files(false);
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].path, (fs::current_path() / "auto.json").string());
    EXPECT_EQ(inputs[1].path, (dirs.user() / "configurations.json").string());
    EXPECT_EQ(inputs[2].path, (dirs.included() / "custom.json").string());
    const std::vector<RunFile> outputs = command_line_output_files();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].what, "log_output_file");
    EXPECT_EQ(outputs[0].path, (fs::current_path() / "run.log").string());
    ProgramParams = {};
}

}  // namespace
}  // namespace qm
