// Server sessions against the loopback research server, played as a participant would.
#include "session/server_session.h"

#include <gtest/gtest.h>

#include "../async/kept_alive_server.h"
#include <algorithm>
#include <filesystem>

#include "engine/paths.h"
#include "session/kept_trial_results.h"
#include "session/unsaved_session_results.h"
#include "session_flow_fixture.h"
#include "startup/config_expression.h"
#include "trial/trial_data.h"

namespace qm {
namespace {

using Level = StartupReportCapture::Line::Level;

struct ServerSessionTest : test::SessionFlow {
    PromiseRef start(std::vector<std::string> levels, double total) {
        return server_session_start("user 1", levels, total, std::make_shared<Rng>(42));
    }
    // The records waiting on the disk for their session: the rows of its files below their header rows.
    static std::size_t waiting_rows() {
        std::size_t rows = 0;
        std::error_code ec;
        for (const auto& file :
             std::filesystem::directory_iterator(engine::resolve_write_path("unsaved_session_results"), ec)) {
            const std::string text = test::TempDataDirs::read(file.path());
            rows += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')) - 1;
        }
        return rows;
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
    // The log says what the box says, with the reason.
    const char* message = "Failed to get user data: the server answered with HTTP status 500.";
    EXPECT_TRUE(capture.has(Level::Error, message));
    EXPECT_TRUE(capture.has(Level::MessageBox, message));
    EXPECT_FALSE(trial_exists());
    EXPECT_EQ(open_popups(), 0);
    // Nothing is left to wait for: the program ends with a failure.
    EXPECT_TRUE(engine::game_end_requested());
    EXPECT_EQ(engine::game_end_status(), 1);
}

TEST_F(ServerSessionTest, AFailedOrMalformedListOnALaterPassEndsTheProgramWithAFailure) {
    const struct {
        const char* name;
        bool fail;
        const char* body;
    } cases[] = {
        {"failed", true, ""},
        {"not JSON", false, "levels"},
        {"an object", false, "{\"levels\": []}"},
        {"a list holding a number", false, "[\"levels/a.txt\", 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::game_end_reset();
        research.submitted.clear();
        research.fail_levels = false;
        research.levels_body.clear();
        const std::size_t posted_before = research.posted_records().size();
        PromiseRef session = start({"levels/a.txt", "levels/b.txt"}, 0);
        // The first pass goes well; the list of the second is broken.
        ASSERT_TRUE(play_until([&] {
            if (research.posted_records().size() == posted_before + 1) {
                std::lock_guard lock(research.mutex);
                research.fail_levels = c.fail;
                research.levels_body = c.body;
            }
            return session->state() != PromiseState::pending;
        }));
        EXPECT_EQ(research.posted_records().size(), posted_before + 1);  // b is never played
        EXPECT_TRUE(capture.has(Level::MessageBox, "Failed to get user data"));
        EXPECT_TRUE(engine::game_end_requested());
        EXPECT_EQ(engine::game_end_status(), 1);
    }
}

TEST_F(ServerSessionTest, AnExpressionFailingMidTrialStopsTheSessionWithTheFieldNamed) {
    config->trial_score = ConfigExpression("trial_score", []() -> engine::RValue {
        throw engine::PlatformError("cannot compute");
    });
    PromiseRef session = start({"levels/a.txt"}, 0);
    ASSERT_TRUE(finish(session));
    // The trial stops and the session's promise carries the reason to the caller, which ends the run.
    ASSERT_EQ(session->state(), PromiseState::rejected);
    EXPECT_NE(session->reason().to_string().find("trial_score"), std::string::npos) << session->reason().to_string();
    EXPECT_TRUE(research.posted_records().empty());
    EXPECT_EQ(Trial->state, TS_DONE);
}

TEST_F(ServerSessionTest, ADroppedSubmissionIsSentOnceAndTheRecordIsKeptLocally) {
    // A server that keeps its connections alive and drops the one that carries the submission after reading it.
    test::KeptAliveServer kept([](const test::KeptAliveServer::Request& request) {
        test::KeptAliveServer::Reply reply;
        if (request.method == "POST") reply.drop = true;
        reply.body = "[]";
        return reply;
    });
    create_server_api(kept.base(), "name", "secret");
    PromiseRef session = start({"levels/a.txt"}, 0);
    ASSERT_TRUE(finish(session));

    std::vector<test::KeptAliveServer::Request> posts;
    for (const auto& request : kept.requests())
        if (request.method == "POST") posts.push_back(request);
    ASSERT_EQ(posts.size(), 1u);  // never sent again
    EXPECT_EQ(posts[0].path, "/api/game/trials");
    EXPECT_EQ(posts[0].connection, 1);  // on the connection kept alive from the list of submitted levels
    const std::string message = "Failed to submit trial data: no reply came from the server (HTTP status 0";
    EXPECT_TRUE(capture.has(Level::MessageBox, message));
    EXPECT_TRUE(capture.has(Level::Error, message));
    EXPECT_TRUE(capture.has(Level::Error, "The trial results were kept in \"" + kept_trial_results_path() + "\"."));
    const std::string kept_rows = test::TempDataDirs::read(kept_trial_results_path());
    EXPECT_NE(kept_rows.find("levels/a.txt"), std::string::npos);
    EXPECT_EQ(engine::game_end_status(), 1);
}

TEST_F(ServerSessionTest, ARefusedSubmissionKeepsTheRecordLocallySaysWhereAndEndsTheProgram) {
    research.refuse_submissions = true;
    PromiseRef session = start({"levels/a.txt", "levels/b.txt"}, 0);
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(session->state(), PromiseState::fulfilled);
    EXPECT_TRUE(engine::game_end_requested());
    const std::string path = kept_trial_results_path();
    // The box and the log say the same: the reason and the file that keeps the record.
    const std::string message = "Failed to submit trial data: the server answered with HTTP status 500.\n"
                                "The trial results were kept in \"" + path + "\".";
    EXPECT_TRUE(capture.has(Level::MessageBox, message));
    EXPECT_TRUE(capture.has(Level::Error, message));
    EXPECT_EQ(capture.count(Level::MessageBox), 1u);
    const std::string kept = test::TempDataDirs::read(path);
    EXPECT_EQ(kept.rfind(trial_data_as_csv_headers(), 0), 0u);
    EXPECT_NE(kept.find("user 1"), std::string::npos);
    EXPECT_NE(kept.find("levels/a.txt"), std::string::npos);
    EXPECT_EQ(kept.find("levels/b.txt"), std::string::npos);  // no further trial was played
    EXPECT_EQ(waiting_rows(), 0u);  // moved, not copied
}

// From the end of its trial until the server has accepted it, a record waits on the disk as a local session's
// records do; accepted, or given up by a rerun, it leaves nothing behind.
TEST_F(ServerSessionTest, ARecordWaitsOnTheDiskUntilTheServerAcceptsIt) {
    config->show_trial_result_menu = true;
    PromiseRef session = start({"levels/a.txt"}, 0);
    answers = {false, true};  // rerun, then submit
    for (int popup = 0; popup < 2; ++popup) {
        SCOPED_TRACE(popup);
        ASSERT_TRUE(play_until([&] { return newest_result_popup() != nullptr; }));
        EXPECT_EQ(waiting_rows(), 1u);  // this trial's record alone: a rerun's does not stay
        EXPECT_TRUE(research.posted_records().empty());
        if (popup == 0) {
            pick(*newest_result_popup(), answers.front());
            answers.pop_front();
            engine::run_frame();
        }
    }
    ASSERT_TRUE(finish(session));
    EXPECT_EQ(research.posted_records().size(), 1u);
    EXPECT_EQ(waiting_rows(), 0u);
    keep_unsaved_session_results();
    EXPECT_FALSE(std::filesystem::exists(kept_trial_results_path()));
    EXPECT_FALSE(take_kept_session_results_notice());
}

}  // namespace
}  // namespace qm
