/*
 * Checks that load_active_debug_settings fills the global Debugs record and that
 * save_active_debug_settings writes it to "debug/debug_settings.json" in the per-user area. Files
 * that cannot be read as an object, and fields of the wrong kind, are reported as warnings through
 * StartupReportCapture. Each test or case builds its own TempDataDirs, so no file written in one
 * is seen by another.
 */
#include "startup/debug_settings.h"

#include <gtest/gtest.h>

#include "startup/startup_services.h"
#include "util/terminal.h"
#include "startup_test_support.h"

namespace qm {
namespace {

using Level = StartupReportCapture::Line::Level;
using test::TempDataDirs;

// Shared by the tests that expect the whole record to be at its defaults after a missing or
// rejected file.
void expect_defaults(const DebugSettings& s) {
    EXPECT_TRUE(s.show_pathfinding && s.show_sight_ranges && s.show_exploration_ranges && s.show_attack_ranges &&
                s.show_player_actions && s.show_human_actions && s.show_ids && s.show_energies && s.show_log &&
                s.show_trait_data);
    EXPECT_EQ(s.custom_config, "");
    EXPECT_EQ(s.lang, "en");
    EXPECT_EQ(s.dev_session_user_id, "test_user");
}

TEST(DebugSettings, DefaultsWithoutAFile) {
    TempDataDirs dirs;
    StartupReportCapture capture;
    load_active_debug_settings();
    ASSERT_TRUE(Debugs);
    expect_defaults(*Debugs);
    EXPECT_TRUE(capture.lines.empty());  // a first run has nothing to report
}

TEST(DebugSettings, RoundTripThroughTheFile) {
    TempDataDirs dirs;
    load_active_debug_settings();
    Debugs->show_log = false;
    Debugs->show_ids = false;
    Debugs->lang = "de";
    Debugs->custom_config = "my_config";
    save_active_debug_settings();

    // The whole record is written, also the fields still at their defaults, as compact JSON.
    const std::string text = TempDataDirs::read(dirs.user() / "debug" / "debug_settings.json");
    // No space or line break anywhere in the written text, so the output is compact.
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"show_log\":false"), std::string::npos) << text;
    EXPECT_NE(text.find("\"dev_session_user_id\""), std::string::npos);
    EXPECT_NE(text.find("\"show_trait_data\""), std::string::npos);

    // Drops the in-memory record, so the values checked next can only come from the file.
    Debugs.reset();
    load_active_debug_settings();
    EXPECT_FALSE(Debugs->show_log);
    EXPECT_FALSE(Debugs->show_ids);
    EXPECT_TRUE(Debugs->show_energies);
    // The terminal_show_log hook reads the live field, not a copy taken at load: flipping show_log
    // afterwards changes what it returns.
    ASSERT_TRUE(terminal_show_log);
    EXPECT_FALSE(terminal_show_log());  // the terminal follows the toggle
    Debugs->show_log = true;
    EXPECT_TRUE(terminal_show_log());
    EXPECT_EQ(Debugs->lang, "de");
    EXPECT_EQ(Debugs->custom_config, "my_config");
}

TEST(DebugSettings, BadFileIsReportedAndReplacedByDefaults) {
    // None of these texts is a JSON object (an array, empty text, broken syntax, a bare number),
    // so the whole file is rejected.
    for (const char* text : {"[true, false]", "", "{ not json", "42"}) {
        TempDataDirs dirs;
        dirs.put_user("debug/debug_settings.json", text);
        StartupReportCapture capture;
        load_active_debug_settings();
        expect_defaults(*Debugs);
        EXPECT_TRUE(capture.has(Level::Warning, "debug/debug_settings.json")) << text;
    }
}

TEST(DebugSettings, FieldsOfTheWrongKindKeepTheirDefault) {
    struct Case {
        const char* json;
        bool show_ids;
        bool reported;
    };
    // show_ids defaults to true. Numbers and number-like texts convert silently: 0 and "0.2" give
    // false, while 0.7 and "TRUE" give true. "maybe" and [1] keep true and warn. {} keeps true and
    // null gives false, and neither warns.
    const Case cases[] = {
        {"0", false, false},      {"0.7", true, false},   {"\"TRUE\"", true, false}, {"\"0.2\"", false, false},
        {"\"maybe\"", true, true}, {"[1]", true, true},    {"{}", true, false},       {"null", false, false},
        {"false", false, false},
    };
    for (const Case& c : cases) {
        TempDataDirs dirs;
        dirs.put_user("debug/debug_settings.json", std::string("{\"show_ids\":") + c.json + "}");
        StartupReportCapture capture;
        load_active_debug_settings();
        EXPECT_EQ(Debugs->show_ids, c.show_ids) << c.json;
        EXPECT_EQ(capture.has(Level::Warning, "show_ids"), c.reported) << c.json;
        // show_log is in none of the cases, so it stays at its default whatever show_ids holds.
        EXPECT_TRUE(Debugs->show_log);
    }
}

TEST(DebugSettings, TextFieldsTakeOnlyTextsAndUnknownKeysAreIgnored) {
    TempDataDirs dirs;
    // A null text field leaves custom_config empty without a warning. The number 5 for
    // dev_session_user_id is rejected with a warning and keeps "test_user", and the "unknown" key
    // is skipped silently.
    dirs.put_user("debug/debug_settings.json",
                  "{\"lang\":\"de\",\"custom_config\":null,\"dev_session_user_id\":5,\"show_log\":false,"
                  "\"unknown\":1}");
    StartupReportCapture capture;
    load_active_debug_settings();
    EXPECT_EQ(Debugs->lang, "de");
    EXPECT_EQ(Debugs->custom_config, "");
    EXPECT_EQ(Debugs->dev_session_user_id, "test_user");
    EXPECT_FALSE(Debugs->show_log);
    EXPECT_TRUE(capture.has(Level::Warning, "dev_session_user_id"));
    EXPECT_FALSE(capture.has(Level::Warning, "unknown"));
}

}  // namespace
}  // namespace qm
