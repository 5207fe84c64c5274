/*
 * Tests the engine's dialog layer in two modes. With no handler installed, each call answers at
 * once with a default and logs what it did to stderr. A ScriptedDialogs handler installed through
 * set_dialogs hands out queued answers in order and records each dialog it shows. The save-path
 * test drives choose_save_path through prompt and question callbacks, so an existing file is
 * chosen only after a yes. The installed handler is shared global state, so each test that
 * installs one resets it with set_dialogs(nullptr).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/dialogs.h"
#include "engine/rvalue.h"

using namespace engine;

namespace {

TEST(Dialogs, NonInteractiveAnswersAtOnceAndLogsToStderr) {
    // Installing nullptr selects the answer-at-once mode, so this test does not depend on a
    // handler left by an earlier test.
    set_dialogs(nullptr);
    testing::internal::CaptureStderr();
    show_message("Auto-run complete");
    // Answering at once, a question gets no, a prompt gets its default, a save dialog gets the
    // proposed name and an open dialog gets the empty string.
    EXPECT_FALSE(show_question("Generate 10 levels?"));
    EXPECT_EQ(get_string("User id:", "guest"), "guest");
    EXPECT_EQ(get_save_filename_ext("*.csv", "trials.csv", "", "Save results as"), "trials.csv");
    EXPECT_EQ(get_open_filename_ext("*.json", "a.json", "", "Open"), "");
    std::string err = testing::internal::GetCapturedStderr();
    // Each log line is tagged with the dialog kind and shows, after an arrow, the answer that was
    // given.
    EXPECT_THAT(err, testing::HasSubstr("[message] Auto-run complete"));
    EXPECT_THAT(err, testing::HasSubstr("[question] Generate 10 levels? -> no"));
    EXPECT_THAT(err, testing::HasSubstr("[prompt] User id: -> \"guest\""));
    EXPECT_THAT(err, testing::HasSubstr("[save file] Save results as -> \"trials.csv\""));
}

// Replacing a file is a person's choice: answering at once, the save dialog never names a file that exists.
TEST(Dialogs, NonInteractiveSaveDialogNeverNamesAnExistingFile) {
    set_dialogs(nullptr);
    // With no handler, answers are not counted as a person's.
    EXPECT_FALSE(dialogs_answered_by_person());
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_dialogs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    testing::internal::CaptureStderr();
    // While the folder is empty, the proposed name comes back as given, not joined to the folder.
    EXPECT_EQ(get_save_filename_ext("*.csv", "trials.csv", dir.string(), "Save results as"), "trials.csv");
    std::ofstream(dir / "trials.csv") << "kept";
    // Once the file exists, the same call returns the empty string, as a cancel would, and the log
    // names the full path it refused.
    EXPECT_EQ(get_save_filename_ext("*.csv", "trials.csv", dir.string(), "Save results as"), "");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::HasSubstr("[save file] Save results as -> cancelled: \"" + (dir / "trials.csv").string() +
                                        "\" exists and nobody can confirm replacing it"));
    std::filesystem::remove_all(dir);

    ScriptedDialogs script;
    set_dialogs(&script);
    // Any installed handler counts as a person answering.
    EXPECT_TRUE(dialogs_answered_by_person());
    set_dialogs(nullptr);
}

// A person's save dialog: a path that names an existing file is used only after "yes" to a question that names
// the file's full path; "no" brings the prompt back with the typed path, and a cancelled prompt chooses nothing.
TEST(Dialogs, ChoosingASavePathAsksBeforeReplacingAnExistingFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qm_save_path_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "old.csv") << "kept";
    // The cases share one folder, so choose_save_path must not create the file it chooses: new.csv
    // has to stay absent for the later cases.
    const std::string old_file = (dir / "old.csv").string(), new_file = (dir / "new.csv").string();
    const fs::path working = fs::current_path();
    fs::current_path(dir);  // a relative answer is relative to the working directory

    const struct {
        const char* what;
        std::vector<std::string> typed;   // the prompt's answers, in order
        std::vector<bool> replace;        // the question's answers, in order
        std::string chosen;
        // Each case lists every text passed to the two callbacks, in call order.
        std::vector<std::string> shown;   // the prompt's texts, then the questions' files
    } cases[] = {
        {"a new file", {new_file}, {}, new_file, {"trials.csv"}},
        {"replacing confirmed", {old_file}, {true}, old_file, {"trials.csv", old_file}},
        {"declined, then cancelled", {old_file, ""}, {false}, "", {"trials.csv", old_file, old_file}},
        {"declined, then another name", {old_file, new_file}, {false}, new_file,
         {"trials.csv", old_file, old_file}},
        {"declined twice, then confirmed", {old_file, old_file, old_file}, {false, false, true}, old_file,
         {"trials.csv", old_file, old_file, old_file, old_file, old_file}},
        {"a relative name", {"old.csv"}, {true}, "old.csv", {"trials.csv", old_file}},
        {"cancelled at once", {""}, {}, "", {"trials.csv"}},
    };
    // Trace of "declined twice, then confirmed": the prompt shows trials.csv and gets old_file,
    // the question shows old_file and gets no, the prompt comes back showing old_file, and so on.
    // That gives six entries before the third question gets yes. For "a relative name", the
    // question shows the absolute path, but the chosen text stays "old.csv".
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        std::size_t next_typed = 0, next_answer = 0;
        const std::string chosen = choose_save_path(
            "trials.csv",
            [&](const std::string& proposed) {
                shown.push_back(proposed);
                // When its typed answers run out, the prompt callback returns the empty string,
                // which choose_save_path treats as cancel.
                return next_typed < c.typed.size() ? c.typed[next_typed++] : std::string();
            },
            [&](const std::string& full_path) {
                shown.push_back(full_path);
                // When its answers run out, the question callback answers no.
                return next_answer < c.replace.size() && c.replace[next_answer++];
            });
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        // Checking the counters proves each case used every queued answer; the shown list catches
        // any extra calls.
        EXPECT_EQ(next_typed, c.typed.size()) << c.what;
        EXPECT_EQ(next_answer, c.replace.size()) << c.what;
    }
    // The working directory is restored before the folder is removed, so later tests do not run in
    // a deleted directory.
    fs::current_path(working);
    fs::remove_all(dir);

    EXPECT_EQ(replace_file_question("/data/trials.csv"),
              "The file \"/data/trials.csv\" exists already. Replace it?\n\nEnter replaces it; Escape goes back to "
              "the file name.");
}

TEST(Dialogs, ScriptedAnswersInOrderAndRefusesUnexpectedDialogs) {
    ScriptedDialogs script;
    set_dialogs(&script);
    // Answers are queued ahead of the dialogs: the message takes none, the bool goes to the
    // question, and the two texts go in order to get_string and to the save dialog.
    script.answer_question(true);
    script.answer_text("user 7");
    script.answer_text("/tmp/out.csv");
    show_message("hello");
    EXPECT_TRUE(show_question("Sure?"));
    EXPECT_EQ(get_string("Name:", "x"), "user 7");
    EXPECT_EQ(get_save_filename_ext("*.csv", "trials.csv", "", "Save results as"), "/tmp/out.csv");
    EXPECT_EQ(script.pending(), 0u);
    // The message also counts as shown. For the save dialog, the recorded text is its title, not
    // the proposed name.
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].kind, "message");
    EXPECT_EQ(script.shown()[3].text, "Save results as");

    // No answer queued, or an answer of the wrong kind: the test fails instead of waiting.
    EXPECT_THROW(show_question("Again?"), std::logic_error);
    script.answer_text("text");
    // A text answer at the head of the queue does not satisfy a question, so this call also
    // throws.
    EXPECT_THROW(show_question("Yes or no?"), std::logic_error);
    set_dialogs(nullptr);
}

TEST(Dialogs, ShowErrorReportsAndAFatalOneRaises) {
    ScriptedDialogs script;
    set_dialogs(&script);
    testing::internal::CaptureStderr();
    show_error("bad thing", false);
    // The fatal error is still recorded as shown before PlatformError is thrown, which is why two
    // entries are expected.
    EXPECT_THROW(show_error("worse thing", true), PlatformError);
    std::string err = testing::internal::GetCapturedStderr();
    set_dialogs(nullptr);
    EXPECT_THAT(err, testing::HasSubstr("ERROR: bad thing"));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].text, "worse thing");
}

TEST(Console, LinesGoToStderrAndListeners) {
    std::vector<std::string> heard;
    // The returned id is what console_remove_listener takes.
    int id = console_add_listener([&](std::string_view line) { heard.emplace_back(line); });
    testing::internal::CaptureStderr();
    show_debug_message("plain");
    // A real value prints with two decimals, as "12.50".
    show_debug_message(RValue(12.5));
    // Turning echo off stops stderr output only; the listener still hears "quiet".
    console_set_echo(false);
    show_debug_message("quiet");
    console_set_echo(true);
    std::string err = testing::internal::GetCapturedStderr();
    console_remove_listener(id);
    // After removal, "after" reaches neither the listener nor the captured stderr.
    show_debug_message("after");
    EXPECT_EQ(err, "plain\n12.50\n");
    EXPECT_THAT(heard, testing::ElementsAre("plain", "12.50", "quiet"));
}

}  // namespace
