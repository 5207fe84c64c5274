// tools/balance_report.py reads results files as the program writes them: cells quoted where they hold ";", a
// double quote or a line break, rows ended by a carriage return.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../e2e/text_files.h"
#include "trial/trial_data.h"
#include "trial/trial_result.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

using test::read_file;

qm::TrialData row(const std::string& level, const std::string& version, bool survived, double score) {
    qm::TrialData data;
    data.user_id = "";
    data.config_version = version;
    data.game_version = "1.0.0.0";
    data.seed = 7;
    data.level_info = qm::TrialLevelInfo(level, 1, 2, 3, 0, 0, std::vector<double>(10, 0.0), 4);
    data.traits = qm::PersonalityTraits{0.5, 0.5, 0.5, 0.5, survived ? 0.9 : 0.1};
    data.result.type = survived ? qm::TRES_SURVIVED : qm::TRES_PERISHED;
    data.result.time_left = survived ? 0 : 1800;
    data.result.trial_score = score;
    return data;
}

// Worked numbers: both "a;b" rows survive with scores 10 and 20, giving 100% and a mean of 15.0.
// Both "q" rows perish with scores 4 and 6, giving 0% and a mean of 5.0. Across all four rows, 50%
// survive.
TEST(BalanceReport, CellsHoldingTheSeparatorQuotesOrLineBreaksKeepTheirColumns) {
    std::random_device seed;
    // The process id and a random number keep parallel runs out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("qm_balance_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(seed()));
    fs::create_directories(dir);
    std::string csv = qm::trial_data_as_csv_headers();
    csv += qm::trial_data_as_csv(row("levels/a;b.txt", "1.0;custom", true, 10));
    csv += qm::trial_data_as_csv(row("levels/a;b.txt", "2.0 \"quoted\"", true, 20));
    csv += qm::trial_data_as_csv(row("levels/\"q\".txt", "line\r\nbreak", false, 4));
    csv += qm::trial_data_as_csv(row("levels/\"q\".txt", "plain", false, 6));
    // This precondition matters: if the writer did not quote the ";" cell, the test would not
    // exercise the script's handling of quoted cells.
    ASSERT_NE(csv.find("\"levels/a;b.txt\";"), std::string::npos);  // the writer quoted it
    std::ofstream(dir / "out.csv", std::ios::binary) << csv;

    // Single quotes protect the paths from the shell. Standard error goes to the report as well,
    // so a script error shows in the assertion message.
    const std::string command = "python3 '" QM_SOURCE_DIR "/tools/balance_report.py' '" + (dir / "out.csv").string() +
                                "' >'" + (dir / "report.txt").string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    const std::string report = read_file(dir / "report.txt");
    // The folder is removed before any assertion, so an ASSERT that returns early still leaves
    // nothing behind.
    fs::remove_all(dir);
    // std::system returns a wait status, so the test checks for both a normal exit and an exit
    // code of 0.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << report;
    EXPECT_THAT(report, HasSubstr("all                          n=4     survived  50.0%"));
    EXPECT_THAT(report, HasSubstr("levels/a;b.txt               n=2     survived 100.0% ± 0.0  score  15.0"));
    EXPECT_THAT(report, HasSubstr("levels/\"q\".txt               n=2     survived   0.0% ± 0.0  score   5.0"));
    EXPECT_THAT(report, HasSubstr("neuroticism 0.10             n=2     survived   0.0%"));
    EXPECT_THAT(report, HasSubstr("neuroticism 0.90             n=2     survived 100.0%"));
}

}  // namespace
