// The developer menu's session-start and level-selection sub-menus: their entries and what their actions start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../startup/startup_test_support.h"
#include "engine/dialogs.h"
#include "engine/files.h"
#include "engine/frame_loop.h"
#include "engine/global_random.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_text.h"
#include "menus/menu_session_hooks.h"
#include "menus/session_start_menus.h"
#include "menus_test_support.h"
#include "startup/debug_settings.h"

namespace qm {
namespace {

// What a started session was given.
struct StartedSession {
    std::string user_id;
    std::vector<std::string> levels;
    double total_score = 0;
    std::shared_ptr<Rng> rng;
    bool preset_traits = false;
};

// Fixture that swaps every outside effect of the session menus for recorders: the three menu hooks
// log their arguments into the vectors below, and dialogs go to a scripted queue. Tests change the
// hooks' replies by assigning total_score_reply or session_result before running an entry.
struct SessionMenusTest : test::GameMenusTest {
    void SetUp() override {
        test::GameMenusTest::SetUp();
        // Tests queue typed text with answer_text and read back every dialog shown, in order,
        // through shown().
        engine::set_dialogs(&dialogs);
        // The global settings are swapped for a fresh object so a test's writes, such as
        // dev_session_user_id, cannot reach the next test; TearDown puts the saved pointer back.
        saved_debugs_ = Debugs;
        Debugs = std::make_shared<DebugSettings>();
        // Four entries, so a pick at body index 1 of the level menu means "b.txt", and the
        // backslash path shows that names are passed through as written.
        config->levels = engine::RValue::array({engine::RValue("levels\\a.txt"), engine::RValue("b.txt"),
                                                engine::RValue("c.txt"), engine::RValue("d.txt")});
        // Reads session_result when it is called, not when it is installed, so a test can swap in
        // a rejected promise after SetUp. Only whether a preset was passed is kept, not its
        // contents.
        menu_hooks::server_session_start = [this](const std::string& user_id, const std::vector<std::string>& levels,
                                                  double total, std::shared_ptr<Rng> rng,
                                                  std::shared_ptr<PersonalityTraits> preset) {
            server_sessions.push_back({user_id, levels, total, std::move(rng), preset != nullptr});
            return session_result;
        };
        // Local sessions take no total and no preset, so 0 and false are stored; the returned
        // promise always resolves.
        menu_hooks::local_session_start = [this](const std::string& user_id, const std::vector<std::string>& levels,
                                                 std::shared_ptr<Rng> rng) {
            local_sessions.push_back({user_id, levels, 0, std::move(rng), false});
            return promise_resolve();
        };
        // Each asked-for user id is logged, so a test can prove that no request was made.
        menu_hooks::user_get_total_score = [this](const std::string& user_id) {
            score_requests.push_back(user_id);
            return total_score_reply;
        };
    }
    // The hooks capture this, so they are cleared before the fixture dies. game_end_reset drops
    // any end request a test left behind.
    void TearDown() override {
        menu_hooks::server_session_start = nullptr;
        menu_hooks::local_session_start = nullptr;
        menu_hooks::user_get_total_score = nullptr;
        engine::set_dialogs(nullptr);
        engine::game_end_reset();
        Debugs = saved_debugs_;
        test::GameMenusTest::TearDown();
    }

    // The label of a function entry, or its kind for the others.
    static std::string describe(const MenuEntryDefinitionRef& entry) {
        // Casts are tried in turn. A text entry's labels are joined with no separator, and heading
        // takes precedence over sub-heading.
        if (auto f = std::dynamic_pointer_cast<_MenuEntryDefinitionFunction>(entry)) return "function:" + f->label;
        if (auto s = std::dynamic_pointer_cast<_MenuEntryDefinitionSpacer>(entry))
            return "spacer:" + engine::RValue(s->height).to_string();
        if (auto t = std::dynamic_pointer_cast<_MenuEntryDefinitionText>(entry)) {
            std::string kind = t->is_heading ? "heading:" : t->is_sub_heading ? "sub:" : "text:";
            for (const std::string& label : t->labels) kind += label;
            return kind;
        }
        return "other";
    }
    static std::vector<std::string> describe(const std::vector<MenuEntryDefinitionRef>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(describe(e));
        return out;
    }
    static MenuResult run(const MenuDefinitionRef& def, std::size_t body_index) {
        // at() throws on an index past the end. An entry that is not a function records a failure
        // and returns MENU_RESULT_NONE without calling anything.
        auto f = std::dynamic_pointer_cast<_MenuEntryDefinitionFunction>(def->body_entries.at(body_index));
        EXPECT_TRUE(f) << body_index;
        return f ? f->callback() : MENU_RESULT_NONE;
    }
    std::vector<std::string> configured() const {
        std::vector<std::string> out;
        // The configured order, used as the unshuffled reference.
        for (const auto& v : config->levels.array_value()) out.push_back(v.to_string());
        return out;
    }

    test::TempDataDirs dirs;
    engine::ScriptedDialogs dialogs;
    std::vector<StartedSession> server_sessions, local_sessions;
    std::vector<std::string> score_requests;
    // Both replies are already settled, so by default a Continue runs to the end with a total of
    // 12.5.
    PromiseRef total_score_reply = promise_resolve(engine::RValue(12.5));
    PromiseRef session_result = promise_resolve();

private:
    std::shared_ptr<DebugSettings> saved_debugs_;
};

TEST_F(SessionMenusTest, SubMenusListTheirEntriesInOrder) {
    const std::string server_text =
        "text:[pin_center]You're about to start a session of one or more trials. The results of the trials will be "
        "submitted to the server.";
    const std::string local_text =
        "text:[pin_center]You're about to start a session of one or more trials. At the end of the session, you will "
        "get to save the trial results as a CSV-file on your computer.";
    const struct {
        MenuDefinitionRef def;
        std::string heading, text;
    } cases[] = {{_make_server_session_start_menu(), "heading:START SESSION (SERVER)", server_text},
                 {_make_local_session_start_menu(), "heading:START SESSION (LOCAL)", local_text}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.def->header_entries.empty());
        EXPECT_TRUE(c.def->footer_entries.empty());
        // Index map of the body: 0 spacer, 1 heading, 2 spacer, 3 text, 4 "Continue?", 5 spacer, 6
        // Continue, 7 spacer, 8 Back. The tests below run index 6 to continue.
        EXPECT_EQ(describe(c.def->body_entries),
                  (std::vector<std::string>{"spacer:4", c.heading, "spacer:1", c.text, "text:[pin_center]Continue?",
                                            "spacer:2", "function:Continue", "spacer:1", "function:Back"}));
        for (const auto& e : c.def->body_entries) EXPECT_TRUE(e->is_enabled());
        EXPECT_EQ(run(c.def, 8), MENU_RESULT_BACK);  // Back does nothing else
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(server_sessions.empty() && local_sessions.empty() && score_requests.empty());

    // The level choice: the configured names as written, duplicates included, under its heading.
    config->levels = engine::RValue::array({engine::RValue("x\\one.txt"), engine::RValue("two"), engine::RValue("two")});
    // Shuffling is on, yet the listed order below matches the configured one.
    config->shuffle_levels = true;
    auto select = _make_dev_select_level_menu();
    EXPECT_EQ(describe(select->header_entries), (std::vector<std::string>{"heading:Select level"}));
    EXPECT_EQ(describe(select->body_entries),
              (std::vector<std::string>{"function:x\\one.txt", "function:two", "function:two"}));
    EXPECT_TRUE(select->footer_entries.empty());
    // An empty level list leaves no body entries, but the header heading stays.
    config->levels = engine::RValue::array();
    auto empty = _make_dev_select_level_menu();
    EXPECT_TRUE(empty->body_entries.empty());
    EXPECT_EQ(empty->header_entries.size(), 1u);
}

TEST_F(SessionMenusTest, ServerContinueKeepsTheTypedIdAndStartsTheSessionWithTheServersTotal) {
    // The stored id differs from the one typed, so the later checks show that the typed text
    // replaces it.
    Debugs->dev_session_user_id = "last_one";
    // The surrounding spaces are kept all the way through: in the settings, in the saved file and
    // in both hook calls.
    dialogs.answer_text(" bob ");
    auto def = _make_server_session_start_menu();
    EXPECT_EQ(run(def, 6), MENU_RESULT_CLOSE);

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "string");
    EXPECT_EQ(dialogs.shown()[0].text, "User ID");
    EXPECT_EQ(Debugs->dev_session_user_id, " bob ");
    const auto saved = load_debug_settings_from_file(kDebugSettingsFile);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->dev_session_user_id, " bob ");  // the next run proposes it too

    EXPECT_EQ(score_requests, (std::vector<std::string>{" bob "}));
    ASSERT_EQ(server_sessions.size(), 1u);
    const StartedSession& s = server_sessions[0];
    EXPECT_EQ(s.user_id, " bob ");
    EXPECT_EQ(s.levels, configured());  // not shuffled
    EXPECT_EQ(s.total_score, 12.5);
    EXPECT_TRUE(s.rng);
    EXPECT_FALSE(s.preset_traits);
    EXPECT_FALSE(engine::game_end_requested());
}

TEST_F(SessionMenusTest, ServerContinueWithABlankIdEndsTheProgramAndAsksTheServerNothing) {
    // Both an empty id and one made only of whitespace count as blank. The id is still stored as
    // typed.
    for (const char* typed : {"", " \t "}) {
        dialogs.answer_text(typed);
        EXPECT_EQ(run(_make_server_session_start_menu(), 6), MENU_RESULT_CLOSE);
        EXPECT_TRUE(engine::game_end_requested());
        EXPECT_EQ(Debugs->dev_session_user_id, typed);
        // Without this reset, the next pass would find the previous pass's end request and pass
        // the check vacuously.
        engine::game_end_reset();
    }
    EXPECT_TRUE(score_requests.empty());
    EXPECT_TRUE(server_sessions.empty());
}

TEST_F(SessionMenusTest, AFailedTotalStartsFromZeroAndARejectedSessionIsShownAndEndsTheRun) {
    // The reply comes later, after the popup has closed: the session starts from 0.
    Resolver reply;
    // The resolver is captured instead of being called, so the total stays pending after run
    // returns and no session can start until reply is called.
    total_score_reply = Promise::create([&](const Resolver& resolve, const Resolver&) { reply = resolve; });
    session_result = promise_reject(engine::RValue("Level file missing."));
    dialogs.answer_text("ann");
    EXPECT_EQ(run(_make_server_session_start_menu(), 6), MENU_RESULT_CLOSE);
    EXPECT_TRUE(server_sessions.empty());
    // Resolving with an undefined value is what makes the total 0.
    reply(engine::RValue());
    ASSERT_EQ(server_sessions.size(), 1u);
    EXPECT_EQ(server_sessions[0].total_score, 0);
    // The two dialogs are the "User ID" prompt and then the rejection's message.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].kind, "message");
    EXPECT_EQ(dialogs.shown()[1].text, "Level file missing.");
    // The failed session ends the run instead of leaving it waiting.
    EXPECT_EQ(engine::game_end_status(), 1);
    engine::game_end_reset();

    // A total-score reply that cannot be read: shown, no session, and the run ends.
    total_score_reply = promise_reject(engine::RValue("The server's total score reply is not an object."));
    dialogs.answer_text("ann");
    run(_make_server_session_start_menu(), 6);
    // Still the one session from the first part, so the unreadable total started nothing.
    EXPECT_EQ(server_sessions.size(), 1u);
    EXPECT_EQ(dialogs.shown().back().text, "The server's total score reply is not an object.");
    EXPECT_EQ(engine::game_end_status(), 1);

    // An error in the continuation itself is shown the same way, and no session starts.
    total_score_reply = promise_resolve(engine::RValue(12.5));
    // With the hook gone, the continuation fails once the total arrives, and the failure shows up
    // as a message.
    menu_hooks::server_session_start = nullptr;
    dialogs.answer_text("ann");
    run(_make_server_session_start_menu(), 6);
    EXPECT_EQ(dialogs.shown().back().kind, "message");
    EXPECT_EQ(dialogs.shown().back().text, "Server sessions are not available in this build.");
}

TEST_F(SessionMenusTest, SessionsShuffleTheirOwnCopyOfTheLevelsWithTheirOwnGenerator) {
    config->levels = engine::RValue::array();
    // Twelve levels, so under seed 77 a shuffle visibly changes the order, which is what the check
    // at 302 relies on.
    for (int i = 0; i < 12; ++i) config->levels.array_value().push_back(engine::RValue("l" + std::to_string(i)));
    for (bool shuffle : {false, true}) {
        config->shuffle_levels = shuffle;
        local_sessions.clear();
        // The seed comes from the global generator; replayed here, it tells the draws the session must see.
        engine::random_set_seed(77);
        // Worked order: the global generator seeded with 77 yields one draw in [0, 2^32) as the
        // seed. The same seed then shuffles the expected list, and the global generator is
        // reseeded with 77 so the menu makes the same draw.
        Rng replay(engine::irandom(4294967296.0));
        std::vector<std::string> expected = configured();
        if (shuffle) replay.rng_array_shuffle(expected);
        engine::random_set_seed(77);

        EXPECT_EQ(run(_make_local_session_start_menu(), 6), MENU_RESULT_CLOSE);
        ASSERT_EQ(local_sessions.size(), 1u);
        const StartedSession& s = local_sessions[0];
        // The local session never prompts, so no dialog is shown.
        EXPECT_EQ(s.user_id, "LOCAL_USER");
        EXPECT_EQ(s.levels, expected);
        EXPECT_EQ(s.levels != configured(), shuffle);
        ASSERT_TRUE(s.rng);
        EXPECT_EQ(s.rng->seed, replay.seed);  // the session's seeds come after the shuffle's draws
        EXPECT_EQ(config->levels.array_value()[0].to_string(), "l0");  // the configuration's list is unchanged
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(Debugs->dev_session_user_id, "test_user");
}

TEST_F(SessionMenusTest, PickingALevelStartsAOneLevelServerSessionForTheTestUser) {
    // Set to a different id to show that a level pick ignores the stored id.
    Debugs->dev_session_user_id = "someone_else";
    // Shuffling is on but cannot reorder a one-level list.
    config->shuffle_levels = true;
    auto def = _make_dev_select_level_menu();
    // Index 1 is "b.txt". Running it twice gives two sessions whose generators can be compared.
    EXPECT_EQ(run(def, 1), MENU_RESULT_CLOSE);
    EXPECT_EQ(run(def, 1), MENU_RESULT_CLOSE);
    ASSERT_EQ(server_sessions.size(), 2u);
    for (const StartedSession& s : server_sessions) {
        EXPECT_EQ(s.user_id, "test_user");
        EXPECT_EQ(s.levels, (std::vector<std::string>{"b.txt"}));
        // A pick asks for no total, so the session starts at 0.
        EXPECT_EQ(s.total_score, 0);
        EXPECT_FALSE(s.preset_traits);
    }
    EXPECT_NE(server_sessions[0].rng, server_sessions[1].rng);  // a fresh generator for each pick
    EXPECT_TRUE(score_requests.empty());

    // Index 0 picks "levels\a.txt". Its rejected start is shown as a message carrying the
    // rejection text.
    session_result = promise_reject(engine::RValue("boom"));
    run(def, 0);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, "boom");
}

}  // namespace
}  // namespace qm
