// Local sessions played as a participant would.
#include "session/local_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/dialogs.h"
#include "engine/files.h"
#include "engine/instance_registry.h"
#include "menu/menu_entry_definition_button.h"
#include "session/kept_trial_results.h"
#include "session/unsaved_session_results.h"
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

// Each record waits on the disk from the end of its trial until the participant saves the session from the end
// menu; records never saved join the local results file when the program ends (the window closed).
TEST_F(LocalSessionTest, RecordsWaitOnTheDiskUntilSavedAndAreKeptWhenTheyNeverAre) {
    const std::filesystem::path waiting = dirs.user() / "unsaved_session_results";
    for (const bool save : {false, true}) {
        PromiseRef session =
            local_session_start("LOCAL_USER", {"levels/a.txt", "levels/b.txt"}, std::make_shared<Rng>(4));
        ASSERT_TRUE(finish(session));
        ASSERT_EQ(open_popups(), 1);  // the end menu
        std::size_t files = 0;
        std::string rows;
        for (const auto& entry : std::filesystem::directory_iterator(waiting)) {
            ++files;
            rows = test::TempDataDirs::read(entry.path());
        }
        ASSERT_EQ(files, 1u) << save;
        EXPECT_NE(rows.find("levels/a.txt"), std::string::npos);
        EXPECT_NE(rows.find("levels/b.txt"), std::string::npos);

        if (save) {
            engine::ScriptedDialogs dialogs;
            engine::set_dialogs(&dialogs);
            dialogs.answer_text((dirs.user() / "saved.csv").string());
            auto popup = engine::instance_get_as<obj_popup_menu>(engine::instance_find(engine::obj::obj_popup_menu, 0));
            auto* button = dynamic_cast<_MenuEntryDefinitionButton*>(popup->menu_definition->body_entries.back().get());
            ASSERT_TRUE(button);
            button->callback();
            engine::set_dialogs(nullptr);
            EXPECT_TRUE(std::filesystem::is_empty(waiting));
        }
        keep_unsaved_session_results();  // as the program does when it ends
        EXPECT_EQ(engine::file_exists(kept_trial_results_path()), !save) << save;
        if (!save) {
            EXPECT_EQ(test::TempDataDirs::read(kept_trial_results_path()), rows);
        }
        EXPECT_EQ(take_kept_session_results_notice().has_value(), !save);
        engine::file_delete(kept_trial_results_path());
        for (int i = open_popups(); i-- > 0;)
            engine::instance_destroy(engine::instance_find(engine::obj::obj_popup_menu, i));
        engine::run_frame();
        totals_seen.clear();
    }
}

}  // namespace
}  // namespace qm
