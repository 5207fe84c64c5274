// Server sessions against the loopback research server, played as a participant would.
#include "session/server_session.h"

#include <gtest/gtest.h>

#include "session/kept_trial_results.h"
#include "session_flow_fixture.h"
#include "trial/trial_data.h"

namespace qm {
namespace {

using Level = StartupReportCapture::Line::Level;

struct ServerSessionTest : test::SessionFlow {
    PromiseRef start(std::vector<std::string> levels, double total) {
        return server_session_start("user 1", levels, total, std::make_shared<Rng>(42));
    }
    double score_of(std::size_t k) {
        return research.posted_records().at(k).struct_value().get("result").struct_value().get("trial_score").to_real();
    }
};

TEST_F(ServerSessionTest, PlaysOnlyTheLevelsTheServerLacksInOrderSubmittingEachAndSummingTheScores) {
    research.submitted["user 1"] = {"levels\\b.txt", "levels/d.txt", "levels/elsewhere.txt"};
    PromiseRef session = start({"levels/a.txt", "levels/b.txt", "levels\\c.txt", "levels/d.txt", "levels/e.txt"}, 7);
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(session->state(), PromiseState::fulfilled);

    EXPECT_EQ(posted_levels(), (std::vector<std::string>{"levels/a.txt", "levels/c.txt", "levels/e.txt"}));
    const auto records = research.posted_records();
    ASSERT_EQ(records.size(), 3u);
    Rng same(42);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const engine::Struct& r = records[k].struct_value();
        EXPECT_EQ(r.get("user_id").to_string(), "user 1");
        EXPECT_EQ(r.get("level_info").struct_value().get("play_order").to_real(), 3.0 + k);
        EXPECT_EQ(r.get("seed").to_real(), same.rng_irandom(4294967296.0));  // one draw per trial
        EXPECT_EQ(r.get("traits").struct_value().get("openness").to_real(), 0.25);  // as the menu set it
        EXPECT_EQ(r.get("level_info").struct_value().get("num_monsters").to_real(), 1);
    }
    EXPECT_EQ(totals_seen, (std::vector<double>{7, 7 + score_of(0), 7 + score_of(0) + score_of(1)}));
    EXPECT_EQ(open_popups(), 1);  // the end menu, which nothing closes
    EXPECT_EQ(research.level_requests, 4);  // one per pass, the last finding nothing left
}

TEST_F(ServerSessionTest, AnEmptyOrFinishedListOpensTheEndMenuAtOnce) {
    for (const std::vector<std::string>& levels : {std::vector<std::string>{}, std::vector<std::string>{"levels/a.txt"}}) {
        research.submitted["user 1"] = {"levels/a.txt"};
        PromiseRef session = start(levels, 3);
        ASSERT_TRUE(finish(session));
        EXPECT_EQ(session->state(), PromiseState::fulfilled);
        EXPECT_TRUE(totals_seen.empty());
        EXPECT_EQ(open_popups(), 1);
        engine::instance_destroy(engine::instance_find(engine::obj::obj_popup_menu, 0));
        engine::run_frame();
    }
}

TEST_F(ServerSessionTest, ARerunSubmitsNothingAndPlaysTheSameLevelWithTheTotalUnchanged) {
    config->show_trial_result_menu = true;
    PromiseRef session = start({"levels/a.txt"}, 5);
    answers = {false, true};  // rerun, then go on
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(popups_answered, 2);
    EXPECT_EQ(posted_levels(), std::vector<std::string>{"levels/a.txt"});
    EXPECT_EQ(totals_seen, (std::vector<double>{5, 5}));
    EXPECT_EQ(research.posted_records()[0].struct_value().get("level_info").struct_value().get("play_order").to_real(), 1);
}

TEST_F(ServerSessionTest, NoListOfSubmittedLevelsStopsTheSessionWithAnError) {
    research.fail_levels = true;
    PromiseRef session = start({"levels/a.txt"}, 0);
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(session->state(), PromiseState::fulfilled);
    EXPECT_TRUE(capture.has(Level::Error, "Failed to get user data."));
    EXPECT_FALSE(trial_exists());
    EXPECT_EQ(open_popups(), 0);
}

TEST_F(ServerSessionTest, ARefusedSubmissionKeepsTheRecordLocallySaysWhereAndEndsTheProgram) {
    research.refuse_submissions = true;
    PromiseRef session = start({"levels/a.txt", "levels/b.txt"}, 0);
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(session->state(), PromiseState::fulfilled);
    EXPECT_TRUE(engine::game_end_requested());
    const std::string path = kept_trial_results_path();
    EXPECT_TRUE(capture.has(Level::MessageBox, "Failed to submit trial data."));
    EXPECT_TRUE(capture.has(Level::MessageBox, path));
    const std::string kept = test::TempDataDirs::read(path);
    EXPECT_EQ(kept.rfind(trial_data_as_csv_headers(), 0), 0u);
    EXPECT_NE(kept.find("user 1"), std::string::npos);
    EXPECT_NE(kept.find("levels/a.txt"), std::string::npos);
    EXPECT_EQ(kept.find("levels/b.txt"), std::string::npos);  // no further trial was played
}

}  // namespace
}  // namespace qm
