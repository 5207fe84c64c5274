/*
 * Runs level batch generation to files with scripted dialog answers and checks where the files go
 * and what is asked. Without a project directory, the batch goes to the per-user folder after a
 * question about copying its path. With one, the developer is first asked whether to write into
 * the project. A configuration that fails its checks is reported in a dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../engine/temp_roots.h"
#include "engine/dialogs.h"
#include "engine/input/cursor.h"
#include "engine/json.h"
#include "util/build_env.h"
#include "world/level_batch_files.h"
#include "world_support.h"

namespace qm {
namespace {

class LevelBatchFilesDialogTest : public TempRootsTest {
protected:
    void SetUp() override {
        TempRootsTest::SetUp();
        test::ensure_world_types();
        engine::set_dialogs(&dialogs_);
        build_tools_reload();
    }
    void TearDown() override {
        engine::set_dialogs(nullptr);
        // The env file is removed and the build tools are reloaded, so a project directory set by
        // one test does not carry into the next.
        std::filesystem::remove(root_ / "bundled" / std::string(build_tools_env_file));
        build_tools_reload();
        TempRootsTest::TearDown();
    }
    void set_project_dir(const std::string& dir) {
        // The env file holds a single YYprojectDir line; reloading makes the new project directory
        // take effect.
        std::ofstream(root_ / "bundled" / std::string(build_tools_env_file)) << "YYprojectDir=" << dir << "\n";
        build_tools_reload();
    }
    static LevelGeneratorConfig small_config() {
        LevelGeneratorConfig c;
        c.min_width = c.min_height = 8;
        c.max_width = c.max_height = 10;
        c.monster_amounts = {{1, 1}};
        c.food_amounts = {{1, 1}};
        c.human_amounts = {{0, 0}};
        // One monster, one food and no humans give a single combination, so two variations make
        // two level files.
        c.num_variations = 2;
        return c;
    }
    engine::ScriptedDialogs dialogs_;
};

TEST_F(LevelBatchFilesDialogTest, PerUserFolderWithThePathCopied) {
    // Yes to the clipboard question, so the folder path ends up on the clipboard.
    dialogs_.answer_question(true);
    Rng rng(1);
    const LevelBatchResult result = generate_levels_batch_as_files(small_config(), "mine", rng);
    EXPECT_TRUE(result.ok());
    const std::string root = level_batch_default_root();
    ASSERT_EQ(dialogs_.shown().size(), 2u);
    EXPECT_EQ(dialogs_.shown()[0].kind, "question");
    EXPECT_EQ(dialogs_.shown()[0].text, "Levels will be generated into " + root + ". Copy this path to clipboard now?");
    EXPECT_EQ(dialogs_.shown()[1].text, "Level generation completed.");
    EXPECT_EQ(engine::clipboard_get_text(), root);
    EXPECT_TRUE(std::filesystem::exists(root_ / "user" / "generated_levels" / "mine" / "level_2.txt"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "user" / "generated_levels" / "mine" / "levels_config.json"));
}

TEST_F(LevelBatchFilesDialogTest, ProjectFolderWhenTheDeveloperAgrees) {
    const std::string project = (root_ / "project").string();
    set_project_dir(project);
    dialogs_.answer_question(true);
    Rng rng(1);
    EXPECT_TRUE(generate_levels_batch_as_files(small_config(), "into_project", rng).ok());
    ASSERT_EQ(dialogs_.shown().size(), 2u);
    // Agreeing skips the clipboard question, so only the project question and the completion
    // message are shown.
    EXPECT_EQ(dialogs_.shown()[0].text, "Project directory detected. Generate the new level files directly into the project?");
    EXPECT_TRUE(std::filesystem::exists(root_ / "project" / "datafiles" / "into_project" / "level_1.txt"));

    // Declining leads to the per-user folder and its clipboard question.
    dialogs_.answer_question(false);
    dialogs_.answer_question(false);
    EXPECT_TRUE(generate_levels_batch_as_files(small_config(), "declined", rng).ok());
    ASSERT_EQ(dialogs_.shown().size(), 5u);
    EXPECT_NE(dialogs_.shown()[3].text.find("Copy this path to clipboard now?"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(root_ / "user" / "generated_levels" / "declined" / "level_1.txt"));
}

TEST_F(LevelBatchFilesDialogTest, AnUnusableConfigurationIsShownNamingWhatIsWrong) {
    // The report names the first failing check and returns no configuration.
    const auto result = level_generator_config_or_report(engine::json_parse(R"({"min_width": 1})"));
    EXPECT_FALSE(result.has_value());
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].text,
              "The level generator configuration cannot be used: \"min_width\" must be from 3 to 128.");
}

}  // namespace
}  // namespace qm
