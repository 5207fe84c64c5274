#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/datetime.h"
#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "util/logger.h"
#include "util/terminal.h"

namespace {

namespace fs = std::filesystem;

// A terminal line that remembers its text and has a fixed height.
class RecordedLine : public qm::TerminalLineElement {
public:
    explicit RecordedLine(std::string_view text) : text(text) {}
    double get_height() const override { return 20; }
    void draw(double, double) const override {}
    std::string text;
};

std::vector<std::string> terminal_texts() {
    std::vector<std::string> texts;
    for (const auto& line : qm::DebugTerminal->line_scribbles) {
        texts.push_back(static_cast<const RecordedLine&>(*line).text);
    }
    return texts;
}

// The start-up order: parameters, logger, terminal; a fixed clock; a fresh folder for the log file.
class Logging : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qm_logger_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        saved_logger_ = engine::object_set_factory(engine::obj::obj_logger, {});
        saved_terminal_ = engine::object_set_factory(engine::obj::obj_terminal, {});
        qm::register_logger_object();
        qm::register_terminal_object();
        saved_factory_ = qm::terminal_element_factory;
        qm::terminal_element_factory = [](std::string_view text) { return std::make_unique<RecordedLine>(text); };
        engine::set_current_datetime_override(engine::date_create_datetime(2024, 3, 5, 14, 7, 9));
        qm::reset_initialize_log_for_tests();  // every test starts as a fresh run does
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        qm::reset_initialize_log_for_tests();  // no logger outlives its test
        qm::DebugTerminal.reset();
        qm::log_output_file.reset();
        qm::terminal_element_factory = saved_factory_;
        engine::set_current_datetime_override(std::nullopt);
        engine::object_set_factory(engine::obj::obj_logger, saved_logger_);
        engine::object_set_factory(engine::obj::obj_terminal, saved_terminal_);
        fs::remove_all(dir_);
    }
    void start(bool with_file) {
        if (with_file) qm::log_output_file = log_path().string();
        qm::initialize_log();
        qm::create_terminal();
    }
    fs::path log_path() const { return dir_ / "run.log"; }
    std::string file_text() const {
        std::ifstream in(log_path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::shared_ptr<qm::obj_logger> logger() const {
        return engine::instance_get_as<qm::obj_logger>(engine::instance_find(engine::obj::obj_logger, 0));
    }

    fs::path dir_;
    engine::ObjectFactory saved_logger_;
    engine::ObjectFactory saved_terminal_;
    qm::TerminalElementFactory saved_factory_;
};

TEST_F(Logging, LinesCarryTheTimestampAndTheLevelPrefix) {
    start(true);
    qm::log("Program started.");
    qm::log_warning("M");
    qm::log_error("E [[1]");
    EXPECT_EQ(terminal_texts(), (std::vector<std::string>{"2024_03_05_14_07_09 Program started.",
                                                          "[#dddd55]Warning:[/c] 2024_03_05_14_07_09 M",
                                                          "[#dd5555]Error:[/c] 2024_03_05_14_07_09 E [[1]"}));
    logger()->on_step();
    EXPECT_EQ(file_text(),
              "2024_03_05_14_07_09 Program started.\nWarning: 2024_03_05_14_07_09 M\nError: 2024_03_05_14_07_09 E [1]\n");
}

TEST_F(Logging, TheFileIsWrittenEvery61StepsAndWhenTheLoggerGoes) {
    start(true);
    const auto the_logger = logger();
    the_logger->on_step();  // the first step flushes at once
    EXPECT_EQ(file_text(), "");
    qm::log("one");
    for (int i = 0; i < 60; ++i) the_logger->on_step();
    EXPECT_EQ(file_text(), "");
    the_logger->on_step();
    EXPECT_EQ(file_text(), "2024_03_05_14_07_09 one\n");
    qm::log("two\nlines");
    EXPECT_EQ(the_logger->output_file_log_buffer_len, 1u);
    engine::instance_destroy(*the_logger);
    EXPECT_EQ(file_text(), "2024_03_05_14_07_09 one\n2024_03_05_14_07_09 two\nlines\n");
    EXPECT_EQ(qm::DebugTerminal->line_scribbles.size(), 3u);  // the terminal splits at line breaks
}

TEST_F(Logging, WithoutTheParameterNoFileIsMadeAndNothingIsBuffered) {
    start(false);
    qm::log("x");
    qm::log_error("y");
    const auto the_logger = logger();
    EXPECT_EQ(the_logger->output_file_log_buffer_len, 0u);
    the_logger->on_step();
    engine::instance_destroy(*the_logger);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(Logging, ASecondInitializationReportsItself) {
    start(false);
    ASSERT_TRUE(terminal_texts().empty());  // the first call reports nothing
    qm::initialize_log();
    const auto texts = terminal_texts();
    ASSERT_FALSE(texts.empty());
    // The message ends with a line break before the call stack, so the terminal shows it on lines of its own.
    EXPECT_EQ(texts.front() + "\n",
              "[#dd5555]Error:[/c] 2024_03_05_14_07_09 " + std::string(qm::called_more_than_once));
    EXPECT_GE(texts.size(), 2u);
}

TEST_F(Logging, WarningsAndErrorsOpenAMessageBoxOnlyWhileScreaming) {
    engine::ScriptedDialogs dialogs;
    engine::set_dialogs(&dialogs);
    start(false);
    qm::log_warning("quiet");
    EXPECT_TRUE(dialogs.shown().empty());
    qm::scream_log_errors = true;
    qm::log("info never opens one");
    qm::log_warning("W [#ff0000]x[/c]");
    qm::log_error("E");
    engine::set_dialogs(nullptr);
    qm::scream_log_errors = false;
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].text, "Warning: 2024_03_05_14_07_09 W x");
    EXPECT_EQ(dialogs.shown()[1].text, "Error: 2024_03_05_14_07_09 E");
}

TEST_F(Logging, ConsoleReceivesTheLineWithoutMarkup) {
    std::vector<std::string> console;
    const int listener = engine::console_add_listener([&](std::string_view line) { console.emplace_back(line); });
    start(false);
    qm::log_warning("[#ff0000]red[/c]");
    engine::console_remove_listener(listener);
    EXPECT_EQ(console, (std::vector<std::string>{"Warning: 2024_03_05_14_07_09 red"}));
}

// A log file that cannot be opened is said on the console instead of being dropped silently.
TEST_F(Logging, AnUnopenableLogFileIsReported) {
    std::vector<std::string> console;
    const int listener = engine::console_add_listener([&](std::string_view line) { console.emplace_back(line); });
    fs::create_directories(log_path());  // a folder where the file should be
    start(true);
    engine::console_remove_listener(listener);
    EXPECT_EQ(logger()->output_file, -1);
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.front().find("could not be opened"), std::string::npos);
}

// The end of the game cleans up instances in order, the logger among the first: what the others log in their
// Clean Up still reaches the file, stamped like every line, and is written at once since no Step flushes it.
TEST_F(Logging, LinesLoggedAfterTheLoggersCleanUpStillReachTheFile) {
    start(true);
    qm::log("before");
    engine::instance_destroy(*logger());
    EXPECT_EQ(file_text(), "2024_03_05_14_07_09 before\n");
    qm::log("Trial cleaned up.");
    qm::log_error("late error");
    EXPECT_EQ(file_text(), "2024_03_05_14_07_09 before\n2024_03_05_14_07_09 Trial cleaned up.\n"
                           "Error: 2024_03_05_14_07_09 late error\n");

    // Without a file, nothing is made later either.
    qm::reset_initialize_log_for_tests();
    fs::remove(log_path());
    engine::instances_end_game();
    qm::log_output_file.reset();
    qm::initialize_log();
    engine::instances_end_game();
    qm::log("after");
    EXPECT_FALSE(fs::exists(log_path()));
}

// An error that ends the program from outside every handler: the lines buffered since the last flush and the
// error itself are in the file, and no message box opens for it.
TEST_F(Logging, AFatalErrorWritesTheBufferedLinesAndItself) {
    engine::ScriptedDialogs dialogs;
    engine::set_dialogs(&dialogs);
    start(true);
    qm::scream_log_errors = true;
    const auto the_logger = logger();
    the_logger->on_step();  // the first flush; the next one would be 60 Steps away
    qm::log("last frame");
    qm::log_fatal_error("error: boom");
    engine::set_dialogs(nullptr);
    EXPECT_TRUE(qm::scream_log_errors);  // left as it was
    qm::scream_log_errors = false;
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(file_text(), "2024_03_05_14_07_09 last frame\nError: 2024_03_05_14_07_09 error: boom\n");
}

}  // namespace
