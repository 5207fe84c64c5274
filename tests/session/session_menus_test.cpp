// The trial result popup and the end-of-session menu: their entries, texts and actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../startup/startup_test_support.h"
#include "engine/audio/audio.h"
#include "engine/dialogs.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_text.h"
#include "session/session_end_menu.h"
#include "session/session_trial_result_menu.h"
#include "session_flow_fixture.h"
#include "startup/localization.h"
#include "trial/trial_data.h"

namespace qm {
namespace {

// One line per entry: "spacer 0.5", "heading <text>", "text <text>", "button <label>", "function <label>".
std::vector<std::string> describe(const std::vector<MenuEntryDefinitionRef>& entries) {
    // Entry kinds are told apart by dynamic_cast in this order; a text entry marked as a sub
    // heading gives "sub <text>", and any other kind gives "other", so an unexpected entry still
    // fails the comparison.
    std::vector<std::string> lines;
    for (const MenuEntryDefinitionRef& entry : entries) {
        if (auto* s = dynamic_cast<_MenuEntryDefinitionSpacer*>(entry.get())) {
            // The height goes through RValue's string form, which the expectations show as "1" for
            // a whole height and "0.50" for a half.
            lines.push_back("spacer " + engine::RValue(s->height).to_string());
        } else if (auto* t = dynamic_cast<_MenuEntryDefinitionText*>(entry.get())) {
            std::string joined;
            for (const std::string& label : t->labels) joined += label;
            lines.push_back(std::string(t->is_heading ? "heading " : t->is_sub_heading ? "sub " : "text ") + joined);
        } else if (auto* b = dynamic_cast<_MenuEntryDefinitionButton*>(entry.get())) {
            lines.push_back("button " + b->label);
        } else if (auto* f = dynamic_cast<_MenuEntryDefinitionFunction*>(entry.get())) {
            lines.push_back("function " + f->label);
        } else {
            lines.push_back("other");
        }
    }
    return lines;
}

// Runs the callback of a button or function entry and returns its MenuResult; any other entry
// fails the test and yields MENU_RESULT_NONE.
MenuResult fire(const MenuEntryDefinitionRef& entry) {
    if (auto* b = dynamic_cast<_MenuEntryDefinitionButton*>(entry.get())) return b->callback();
    if (auto* f = dynamic_cast<_MenuEntryDefinitionFunction*>(entry.get())) return f->callback();
    ADD_FAILURE() << "not a clickable entry";
    return MENU_RESULT_NONE;
}

// Builds a trial record value with only the user, outcome, score and play order set; the default
// play order 3 is the trial number the result menu shows.
engine::RValue record(const char* type, double score, double play_order = 3) {
    TrialData data;
    data.user_id = "u";
    data.result.type = type;
    data.result.trial_score = score;
    data.level_info.play_order = play_order;
    return trial_data_to_value(data);
}

struct SessionMenusTest : test::SessionFlow {
    // A small language table with the keys the two menus read, so their texts and placeholders can
    // be compared literally; the destructor clears it again.
    SessionMenusTest() {
        ActiveLanguage = std::make_shared<const Language>(std::map<std::string, std::string, std::less<>>{
            {"TrialEndMenu_Title", "Trial {TRIAL_NUMBER} done"},
            {"TrialEndMenu_ResultSurvived", "Survived"},
            {"TrialEndMenu_ResultPerished", "Perished"},
            {"TrialEndMenu_Score", "Score {TRIAL_SCORE}"},
            {"TrialEndMenu_NoScore", "No score"},
            {"TrialEndMenu_Submit", "Go on"},
            {"FinishedMenu_Title", "All done"},
            {"FinishedMenu_ScoreText", "Total {TOTAL_SCORE}"},
            {"FinishedMenu_UrlLinkButtonText", "Open link"},
            {"FinishedMenu_NoLinkText", "No link"},
        });
    }
    ~SessionMenusTest() override { ActiveLanguage = nullptr; }
};

TEST_F(SessionMenusTest, ResultMenuShowsTheTrialNumberOutcomeAndScore) {
    std::vector<bool> picked;
    // With play order 3 and a count of 10 the title reads "Trial 3/10 done", and the score 12.5 is
    // shown as 12.50.
    const MenuDefinitionRef menu =
        _make_session_trial_result_menu(record("survived", 12.5), 10, [&](bool go_on) { picked.push_back(go_on); });
    EXPECT_EQ(describe(menu->header_entries), (std::vector<std::string>{"spacer 1", "heading Trial 3/10 done", "spacer 1"}));
    EXPECT_EQ(describe(menu->body_entries),
              (std::vector<std::string>{"spacer 0.50", "text [pin_center]Survived\nScore 12.50[/]", "spacer 1",
                                        "button Go on", "spacer 0.50", "function DEBUG: Rerun level"}));
    EXPECT_EQ(describe(menu->footer_entries), std::vector<std::string>{"spacer 1"});
    // Both entries close the popup; the button hands true to the callback and the rerun entry
    // false, in the order they were fired.
    EXPECT_EQ(fire(menu->body_entries[3]), MENU_RESULT_CLOSE);
    EXPECT_EQ(fire(menu->body_entries[5]), MENU_RESULT_CLOSE);
    EXPECT_EQ(picked, (std::vector<bool>{true, false}));

    const struct {
        const char* type;
        double score;
        const char* summary;
    } cases[] = {
        {"survived", 12, "[pin_center]Survived\nScore 12[/]"},
        {"perished", 0, "[pin_center]Perished\nNo score[/]"},
        {"perished", -3, "[pin_center]Perished\nNo score[/]"},
        {"other", 2, "[pin_center]\nScore 2[/]"},
    };
    // A perished trial shows No score for both zero and negative scores, and an unknown type
    // leaves the outcome line empty before the score.
    for (const auto& c : cases) EXPECT_EQ(session_trial_result_summary(record(c.type, c.score)), c.summary) << c.type;
}

TEST_F(SessionMenusTest, ResultPopupPlaysTheOutcomeSoundAndResolvesOnThePick) {
    const struct {
        const char* type;
        std::vector<int> sounds;
    } cases[] = {{"survived", {6, snd_ui_popup}}, {"perished", {19, snd_ui_popup}}, {"other", {snd_ui_popup}}};
    // A survived record is expected to play sound 6 and a perished one sound 19, each before the
    // popup sound; any other type plays the popup sound alone.
    for (int sound : {6, 19, snd_ui_popup}) engine::audio_register_sound(sound, "s", "s.wav");
    for (const auto& c : cases) {
        engine::audio_record_start();
        PromiseRef shown = session_show_trial_result_menu(record(c.type, 1), 4);
        std::vector<int> sounds;
        for (const engine::AudioRecord& r : engine::audio_record_take())
            if (r.call == "play") sounds.push_back(r.target);
        engine::audio_record_stop();
        EXPECT_EQ(sounds, c.sounds) << c.type;
        // The promise stays pending until an entry is picked; picking the rerun entry fulfils it
        // with a falsy value.
        EXPECT_EQ(shown->state(), PromiseState::pending);
        auto popup = newest_result_popup();
        ASSERT_TRUE(popup);
        pick(*popup, false);
        ASSERT_EQ(shown->state(), PromiseState::fulfilled);
        EXPECT_FALSE(shown->value().truthy());
        // The popup is destroyed so it does not stay open into the next case.
        engine::instance_destroy(*popup);
    }
}

TEST_F(SessionMenusTest, EndMenuOffersSavingTheRecordsOrTheLinkOrSaysThereIsNone) {
    // A randomization of 0 leaves the score in the link unshifted.
    config->url_score_randomization = 0;
    const struct {
        const char* next_url;
        bool local;
        const char* last;
    } cases[] = {
        {"https://q.test/{USER_ID}", true, "button Save results"},
        {"https://q.test/{USER_ID}", false, "button Open link"},
        {" \n ", false, "text [pin_center]No link[/]"},
    };
    for (const auto& c : cases) {
        config->next_url = c.next_url;
        // Passing a list of records, even an empty one, marks the session as local: it gets a Save
        // results button whatever the URL, while without a list a non-blank URL gives a link
        // button and a blank one the No link text.
        const MenuDefinitionRef menu = _make_session_end_menu(
            "u", 12.5, c.local ? std::optional<std::vector<engine::RValue>>(std::vector<engine::RValue>{})
                               : std::nullopt);
        EXPECT_EQ(describe(menu->header_entries), (std::vector<std::string>{"spacer 1", "heading All done", "spacer 0.50"}));
        EXPECT_EQ(describe(menu->body_entries),
                  (std::vector<std::string>{"text [pin_center]Total 12.50", "spacer 1", c.last}))
            << c.next_url;
        EXPECT_EQ(describe(menu->footer_entries), std::vector<std::string>{"spacer 1"});
    }
}

TEST_F(SessionMenusTest, SaveResultsWritesTheRecordsEachTimeAndNeverClosesTheMenu) {
    engine::ScriptedDialogs dialogs;
    // The scripted dialogs answer each save prompt with the path queued by answer_text; they are
    // uninstalled at the end.
    engine::set_dialogs(&dialogs);
    const std::vector<engine::RValue> trials = {record("survived", 4, 1), record("perished", 0, 2)};
    const MenuDefinitionRef menu = _make_session_end_menu("u", 4, trials);
    for (const char* name : {"one.csv", "two.csv"}) {
        const std::string path = (dirs.user() / name).string();
        dialogs.answer_text(path);
        // Each save returns MENU_RESULT_NONE, so the menu stays open, and the chosen file holds
        // the header row followed by both records in order.
        EXPECT_EQ(fire(menu->body_entries.back()), MENU_RESULT_NONE);
        EXPECT_EQ(test::TempDataDirs::read(path),
                  trial_data_as_csv_headers() + trial_data_as_csv(trials[0]) + trial_data_as_csv(trials[1]));
    }
    engine::set_dialogs(nullptr);
}

}  // namespace
}  // namespace qm
