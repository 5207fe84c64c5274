// Saving trial records as a CSV file through the save dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "../startup/startup_test_support.h"
#include "engine/dialogs.h"
#include "log_capture.h"
#include "session/trial_results_file.h"
#include "trial/trial_data.h"

namespace {

using engine::RValue;
using qm::test::TempDataDirs;

// Installs scripted dialogs for each test so save prompts take queued answers and shown dialogs
// are recorded; they are removed in TearDown.
class TrialResultsFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::set_dialogs(&dialogs); }
    void TearDown() override { engine::set_dialogs(nullptr); }

    // A record with only the level name and score set, enough to give distinct CSV rows.
    static RValue record(const std::string& level, double score) {
        qm::TrialData data;
        data.level_info.filename = level;
        data.result.trial_score = score;
        return qm::trial_data_to_value(data);
    }

    TempDataDirs dirs;
    engine::ScriptedDialogs dialogs;
};

TEST_F(TrialResultsFileTest, WritesTheHeaderAndEveryRecordInOrderEachTime) {
    const std::filesystem::path out = dirs.user() / "out" / "results.csv";
    std::filesystem::create_directories(out.parent_path());
    std::vector<RValue> trials = {record("levels/a.txt", 4), record("levels/b.txt", 6.5)};
    const std::string expected = qm::trial_data_as_csv_headers() + qm::trial_data_as_csv(trials[0]) +
                                 qm::trial_data_as_csv(trials[1]);
    // The two rows must differ, otherwise the order of the records in the file could not be
    // checked.
    ASSERT_NE(qm::trial_data_as_csv(trials[0]), qm::trial_data_as_csv(trials[1]));
    // Saving twice to one path must leave exactly one header and the two rows.
    for (int use = 0; use < 2; ++use) {
        dialogs.answer_text(out.string());
        EXPECT_TRUE(qm::save_trial_results_as_csv(trials));
        EXPECT_EQ(TempDataDirs::read(out), expected);  // replaced, not appended to
    }
    // Each save is confirmed with the file's full path.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[0].kind, "save");
    EXPECT_EQ(dialogs.shown()[1].kind, "message");
    EXPECT_EQ(dialogs.shown()[1].text, "The results were saved to \"" + out.string() + "\".");

    dialogs.answer_text(out.string());
    // An empty list still writes the header row.
    EXPECT_TRUE(qm::save_trial_results_as_csv({}));
    EXPECT_EQ(TempDataDirs::read(out), qm::trial_data_as_csv_headers());
}

// A name typed relative to the working folder is confirmed with the full path the file went to.
TEST_F(TrialResultsFileTest, ARelativeNameIsConfirmedWithItsFullPath) {
    // The working folder is restored before any check, so a failing expectation does not leave the
    // process in the temporary folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dirs.user());
    dialogs.answer_text("relative.csv");
    const bool saved = qm::save_trial_results_as_csv({record("levels/a.txt", 1)});
    std::filesystem::current_path(before);
    EXPECT_TRUE(saved);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text,
              "The results were saved to \"" + (dirs.user() / "relative.csv").string() + "\".");
    EXPECT_TRUE(std::filesystem::exists(dirs.user() / "relative.csv"));
}

TEST_F(TrialResultsFileTest, ACancelledDialogWritesNothingAndAnUnopenableFileIsReported) {
    const std::filesystem::path out = dirs.user() / "kept.csv";
    TempDataDirs::put(out, "earlier");
    qm::test::LogCapture log;
    // An empty answer counts as a cancelled dialog: the save fails, the earlier file is untouched
    // and nothing is logged.
    dialogs.answer_text("");
    EXPECT_FALSE(qm::save_trial_results_as_csv({record("levels/a.txt", 1)}));
    EXPECT_EQ(TempDataDirs::read(out), "earlier");
    EXPECT_TRUE(log.lines.empty());

    // A folder where the file should be: it cannot be opened for writing.
    const std::filesystem::path folder = dirs.user() / "a_folder.csv";
    std::filesystem::create_directories(folder);
    // Opening a folder for writing fails, so the save reports false, logs the failure once and
    // shows no confirmation.
    dialogs.answer_text(folder.string());
    EXPECT_FALSE(qm::save_trial_results_as_csv({record("levels/a.txt", 1)}));
    EXPECT_EQ(log.count("could not be saved"), 1u);
    // The existing folder is left in place.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    for (const auto& shown : dialogs.shown()) EXPECT_NE(shown.kind, "message");  // nothing was saved
}

}  // namespace
