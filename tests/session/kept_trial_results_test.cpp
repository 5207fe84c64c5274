// The local results file that keeps records which would otherwise be lost.
#include "session/kept_trial_results.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../startup/startup_test_support.h"
#include "startup/startup_services.h"
#include "trial/trial_data.h"

namespace {

using engine::RValue;
using qm::test::TempDataDirs;

// Builds a serialized trial record with only the user id and trial score set, so the rows written
// for different records differ only in those two fields.
RValue record(const std::string& user, double score) {
    qm::TrialData data;
    data.user_id = user;
    data.result.trial_score = score;
    return qm::trial_data_to_value(data);
}

// Keeping twice returns the same path under the user data directory, and the file holds the header
// once followed by the three rows in the order they were kept; the notice built from that path
// contains it.
TEST(KeptTrialResults, RowsAreAppendedUnderOneHeaderInTheUserArea) {
    TempDataDirs dirs;
    const std::vector<RValue> first = {record("u1", 4)};
    const std::vector<RValue> second = {record("u1", 6.5), record("u1", 0)};
    const auto path = qm::keep_trial_results(first);
    ASSERT_TRUE(path);
    EXPECT_EQ(std::filesystem::path(*path), dirs.user() / "kept_trial_results.csv");
    EXPECT_EQ(qm::keep_trial_results(second), path);
    EXPECT_EQ(TempDataDirs::read(*path), qm::trial_data_as_csv_headers() + qm::trial_data_as_csv(first[0]) +
                                             qm::trial_data_as_csv(second[0]) + qm::trial_data_as_csv(second[1]));
    EXPECT_NE(qm::kept_trial_results_notice(path).find(*path), std::string::npos);
}

// A directory at the file's path makes the write fail, so no path is returned, an error line
// carrying the record's user id is reported, and the notice for an empty path points to the log.
TEST(KeptTrialResults, AFileThatCannotBeWrittenPutsTheRowsInTheLog) {
    TempDataDirs dirs;
    std::filesystem::create_directories(dirs.user() / "kept_trial_results.csv");  // a folder in its place
    qm::StartupReportCapture capture;
    EXPECT_FALSE(qm::keep_trial_results({record("who_played", 3)}));
    EXPECT_TRUE(capture.has(qm::StartupReportCapture::Line::Level::Error, "who_played"));
    EXPECT_NE(qm::kept_trial_results_notice(std::nullopt).find("log"), std::string::npos);
}

}  // namespace
