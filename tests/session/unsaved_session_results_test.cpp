// A local session's records on the disk until they are saved, and where they go when they never are.
#include "session/unsaved_session_results.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../startup/startup_test_support.h"
#include "session/kept_trial_results.h"
#include "trial/trial_data.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using engine::RValue;
using test::TempDataDirs;

RValue record(const std::string& level, double score) {
    TrialData data;
    data.user_id = "LOCAL_USER";
    data.level_info.filename = level;
    data.result.trial_score = score;
    return trial_data_to_value(data);
}

// The id of a process that has ended.
int ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}

TEST(UnsavedSessionResults, EachRecordIsOnTheDiskAtOnceAndGoesWhenSaved) {
    TempDataDirs dirs;
    UnsavedSessionResults unsaved;
    EXPECT_EQ(fs::path(unsaved.path()).parent_path(), dirs.user() / "unsaved_session_results");
    const RValue a = record("levels/a.txt", 4), b = record("levels/b.txt", 6.5);
    unsaved.add(a);
    EXPECT_EQ(TempDataDirs::read(unsaved.path()), trial_data_as_csv_headers() + trial_data_as_csv(a));
    unsaved.add(b);
    EXPECT_EQ(TempDataDirs::read(unsaved.path()),
              trial_data_as_csv_headers() + trial_data_as_csv(a) + trial_data_as_csv(b));

    unsaved.saved();
    keep_unsaved_session_results();
    EXPECT_FALSE(fs::exists(unsaved.path()));
    EXPECT_FALSE(fs::exists(kept_trial_results_path()));
    EXPECT_FALSE(take_kept_session_results_notice());
}

// The program ends (or the next one starts) with records nobody saved: they join the local results file under
// its one header row, the next start says where, once.
TEST(UnsavedSessionResults, RecordsNotSavedJoinTheLocalResultsFileAndTheNextStartSaysWhere) {
    TempDataDirs dirs;
    const RValue earlier = record("levels/earlier.txt", 1);
    ASSERT_TRUE(keep_trial_results({earlier}));
    UnsavedSessionResults first, second;
    const RValue a = record("levels/a.txt", 4), b = record("levels/b.txt", 6.5), c = record("levels/c.txt", 2);
    first.add(a);
    first.add(b);
    second.add(c);
    keep_unsaved_session_results();
    EXPECT_FALSE(fs::exists(first.path()));
    EXPECT_FALSE(fs::exists(second.path()));
    EXPECT_EQ(TempDataDirs::read(kept_trial_results_path()),
              trial_data_as_csv_headers() + trial_data_as_csv(earlier) + trial_data_as_csv(a) +
                  trial_data_as_csv(b) + trial_data_as_csv(c));

    // Looking at the notice (what an auto-run does) leaves it for the next start of a session, which takes it.
    const std::optional<std::string> looked = kept_session_results_notice();
    ASSERT_TRUE(looked);
    EXPECT_EQ(kept_session_results_notice(), looked);
    const std::optional<std::string> notice = take_kept_session_results_notice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice, looked);
    EXPECT_FALSE(kept_session_results_notice());
    EXPECT_EQ(*notice, "Trial results of a session that ended before they were saved were kept in \"" +
                           kept_trial_results_path() + "\".");
    EXPECT_TRUE(fs::path(kept_trial_results_path()).is_absolute());
    EXPECT_FALSE(take_kept_session_results_notice());  // said once
}

// Another program's session that is still running is left alone; one whose program has ended (a crash, a kill)
// is kept, as is one of this program.
TEST(UnsavedSessionResults, OnlySessionsOfProgramsNoLongerRunningAreTakenOver) {
    TempDataDirs dirs;
    const std::string header = trial_data_as_csv_headers();
    const std::string running_row = trial_data_as_csv(record("levels/running.txt", 1));
    const std::string ended_row = trial_data_as_csv(record("levels/ended.txt", 2));
    const fs::path folder = dirs.user() / "unsaved_session_results";
    const fs::path running = folder / (std::to_string(::getppid()) + "_1.csv");
    const fs::path ended = folder / (std::to_string(ended_process()) + "_1.csv");
    TempDataDirs::put(running, header + running_row);
    TempDataDirs::put(ended, header + ended_row);

    keep_unsaved_session_results();
    EXPECT_TRUE(fs::exists(running));
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_EQ(TempDataDirs::read(kept_trial_results_path()), header + ended_row);
    EXPECT_TRUE(take_kept_session_results_notice());
}

TEST(UnsavedSessionResults, ASessionThatFailsKeepsItsRecordsNow) {
    TempDataDirs dirs;
    UnsavedSessionResults unsaved;
    EXPECT_FALSE(unsaved.keep());  // nothing played, nothing kept
    const RValue a = record("levels/a.txt", 4);
    unsaved.add(a);
    EXPECT_EQ(unsaved.keep(), kept_trial_results_path());
    EXPECT_EQ(TempDataDirs::read(kept_trial_results_path()), trial_data_as_csv_headers() + trial_data_as_csv(a));
    EXPECT_FALSE(fs::exists(unsaved.path()));
    EXPECT_FALSE(take_kept_session_results_notice());  // the participant was told at once
}

}  // namespace
}  // namespace qm
