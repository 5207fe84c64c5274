// Local sessions played as a participant would.
#include "session/local_session.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "session/kept_trial_results.h"
#include "session_flow_fixture.h"
#include "startup/config_expression.h"
#include "trial/trial_data.h"

namespace qm {
namespace {

using Level = StartupReportCapture::Line::Level;

struct LocalSessionTest : test::SessionFlow {
    // The score of a one-player level of the test configuration, survived with energy 3 of 4 and openness 0.25.
    static constexpr double kScore = 100 + 0.75 + 0.25;
};

TEST_F(LocalSessionTest, PlaysEveryLevelInOrderAndGoesOnWhateverThePopupAnswers) {
    config->show_trial_result_menu = true;
    answers = {false, true, false};  // a rerun asked for in a local session still goes on
    PromiseRef session =
        local_session_start("LOCAL_USER", {"levels/a.txt", "levels/b.txt", "levels/c.txt"}, std::make_shared<Rng>(9));
    EXPECT_FALSE(trial_exists());  // the first trial starts on a later Step
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(session->state(), PromiseState::fulfilled);
    EXPECT_EQ(popups_answered, 3);
    EXPECT_EQ(totals_seen, (std::vector<double>{0, kScore, 2 * kScore}));
    EXPECT_EQ(open_popups(), 1);  // the end menu
    EXPECT_TRUE(research.posted_records().empty());  // nothing reaches the server
    EXPECT_FALSE(engine::file_exists(kept_trial_results_path()));
}

TEST_F(LocalSessionTest, AnEmptyListOpensTheEndMenuAfterOneStep) {
    PromiseRef session = local_session_start("LOCAL_USER", {}, std::make_shared<Rng>(1));
    EXPECT_EQ(open_popups(), 0);
    engine::run_frame();
    EXPECT_EQ(session->state(), PromiseState::fulfilled);
    EXPECT_EQ(open_popups(), 1);
}

TEST_F(LocalSessionTest, AnUnreadableLevelStopsTheSessionAndTheTrialsPlayedAreKept) {
    PromiseRef session =
        local_session_start("LOCAL_USER", {"levels/a.txt", "levels/missing.txt", "levels/c.txt"}, std::make_shared<Rng>(2));
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(session->state(), PromiseState::fulfilled);  // never rejected
    EXPECT_EQ(totals_seen.size(), 1u);  // level c never runs
    EXPECT_EQ(open_popups(), 0);       // and no end menu opens
    EXPECT_TRUE(capture.has(Level::Error, "levels/missing.txt"));
    const std::string path = kept_trial_results_path();
    EXPECT_TRUE(capture.has(Level::Error, path));
    const std::string kept = test::TempDataDirs::read(path);
    EXPECT_NE(kept.find("levels/a.txt"), std::string::npos);
    EXPECT_NE(kept.find("LOCAL_USER"), std::string::npos);
    // The reason is shown, and the program ends with a failure instead of waiting.
    EXPECT_TRUE(capture.has(Level::MessageBox, "levels/missing.txt"));
    EXPECT_TRUE(capture.has(Level::MessageBox, path));
    EXPECT_EQ(engine::game_end_status(), 1);
}

TEST_F(LocalSessionTest, AnExpressionFailingInALaterTrialKeepsTheTrialsPlayedAndEndsTheProgram) {
    int scores = 0;
    config->trial_score = ConfigExpression("trial_score", [&scores]() -> engine::RValue {
        if (++scores > 1) throw engine::PlatformError("cannot compute");
        return engine::RValue(5);
    });
    PromiseRef session =
        local_session_start("LOCAL_USER", {"levels/a.txt", "levels/b.txt", "levels/c.txt"}, std::make_shared<Rng>(2));
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(totals_seen.size(), 2u);  // c never runs
    EXPECT_EQ(Trial->state, TS_DONE);
    EXPECT_TRUE(capture.has(Level::MessageBox, "trial_score"));
    const std::string kept = test::TempDataDirs::read(kept_trial_results_path());
    EXPECT_NE(kept.find("levels/a.txt"), std::string::npos);
    EXPECT_EQ(kept.find("levels/b.txt"), std::string::npos);
    EXPECT_EQ(engine::game_end_status(), 1);
}

}  // namespace
}  // namespace qm
