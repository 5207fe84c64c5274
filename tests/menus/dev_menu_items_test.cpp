/*
 * Tests the developer menu's actions for generating level batches, auto-running trials and playing
 * one level file repeatedly. Dialogs are answered from a queue by RecordingDialogs, which also
 * records each dialog shown: its kind, its text and its proposed value. ErrorLines collects
 * console error lines. The level-generation fixture fixes the current date and time, so the
 * proposed folder name is known in advance. For repeated play, RunnerCalls replaces the trial
 * runner, so each test can decide when a trial's promise is resolved and can watch the next trial
 * start.
 */
#include "menus/dev_menu_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "../engine/temp_roots.h"
#include "../trial/trial_world_fixture.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/datetime.h"
#include "engine/frame_loop.h"
#include "presentation/obj_foliage.h"
#include "recording_dialogs.h"
#include "trial/auto_run.h"
#include "world/level_cell_type.h"
#include "util/text_helpers.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::RecordingDialogs;

const std::string kFixtures = std::string(QM_TEST_FIXTURES) + "/trial/";

// Creates the parent folders first, then writes the text in binary mode, so the bytes land exactly
// as given.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every console line that holds "Error:".
struct ErrorLines {
    std::vector<std::string> lines;
    // Registered while the object is being built, so every console line printed during the test's
    // lifetime is seen. The destructor removes it again, so later tests are not affected.
    int id = engine::console_add_listener([this](std::string_view line) {
        if (line.find("Error:") != std::string_view::npos) lines.emplace_back(line);
    });
    ~ErrorLines() { engine::console_remove_listener(id); }
};

TEST(DevMenuItems, DirectoryDateTimeTextPadsEachPartToTwoDigits) {
    const struct {
        int y, mo, d, h, mi, s;
        const char* text;
    } cases[] = {{2023, 7, 20, 9, 5, 3, "2023_07_20_09_05_03"}, {2024, 12, 31, 23, 59, 59, "2024_12_31_23_59_59"},
                 {2025, 1, 1, 0, 0, 0, "2025_01_01_00_00_00"}};
    for (const auto& c : cases)
        EXPECT_EQ(_generated_levels_directory_datetime_string(engine::date_create_datetime(c.y, c.mo, c.d, c.h, c.mi, c.s)),
                  c.text);
}

struct GenerateLevelsTest : TempRootsTest {
    RecordingDialogs dialogs;
    ErrorLines errors;
    // A fixed 10 by 8 grid with one monster range, one food range, no humans, no sand and two
    // variations, which gives two levels per batch.
    const std::string generator = R"({"min_width": 10, "max_width": 10, "min_height": 8, "max_height": 8,
        "monster_amounts": [{"min": 1, "max": 1}], "food_amounts": [{"min": 1, "max": 1}],
        "human_amounts": [{"min": 0, "max": 0}], "sand_amounts": [{"min": 0, "max": 0}], "num_variations": 2})";

    void SetUp() override {
        TempRootsTest::SetUp();
        if (!LCT_empty) initialize_level_cell_types();
        // With the clock fixed, the proposed folder name is always "levels_2023_07_20_09_05_05".
        // TearDown removes the override, so other tests get the real time back.
        engine::set_current_datetime_override(engine::date_create_datetime(2023, 7, 20, 9, 5, 5));
    }
    void TearDown() override {
        engine::set_current_datetime_override(std::nullopt);
        TempRootsTest::TearDown();
    }
    fs::path batch_root() const { return root_ / "user" / "generated_levels"; }
};

TEST_F(GenerateLevelsTest, ACancelledOrUnreadableGeneratorFileStopsWithoutAValue) {
    write_file(root_ / "array.json", "[1, 2]");
    write_file(root_ / "broken.json", "{ nope");
    const struct {
        std::string answer;
        bool error;
    } cases[] = {{"", false}, {"   ", false}, {(root_ / "missing.json").string(), true},
                 {(root_ / "array.json").string(), true}, {(root_ / "broken.json").string(), true}};
    for (const auto& c : cases) {
        dialogs.shown.clear();
        errors.lines.clear();
        dialogs.answers = {c.answer};
        // Stopping at the file prompt returns no value at all, unlike the later stops, which
        // return MENU_RESULT_NONE.
        EXPECT_EQ(dev_menu_generate_levels(), std::nullopt) << c.answer;
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Select a generator file.");
        // The first 36 characters are the filter, then the example file's name, then a separator.
        // The folder that follows them is not compared here.
        EXPECT_EQ(dialogs.shown[0].proposed.substr(0, 36), "*.json|level_generator_example.json|");
        ASSERT_EQ(errors.lines.size(), c.error ? 1u : 0u) << c.answer;
        if (c.error) {
            EXPECT_NE(errors.lines[0].find("Failed to read generator configurations."), std::string::npos);
        }
    }
    EXPECT_FALSE(fs::exists(batch_root()));
}

// The folder name proposed carries the current date and time; a name typed with blanks keeps them.
TEST_F(GenerateLevelsTest, TheBatchIsWrittenUnderTheNameAsTyped) {
    write_file(root_ / "gen.json", generator);
    // The answers are the generator file, a name with blanks on both ends, and "no" to the
    // question asked after the first name.
    dialogs.answers = {(root_ / "gen.json").string(), " my batch ", "no"};
    EXPECT_EQ(dev_menu_generate_levels(), MENU_RESULT_NONE);
    ASSERT_GE(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].text, "The levels will be generated under a directory.\n\nEnter directory name:");
    EXPECT_EQ(dialogs.shown[1].proposed, "levels_2023_07_20_09_05_05");
    for (const char* file : {"level_1.txt", "level_2.txt", "levels_config.json"})
        EXPECT_TRUE(fs::exists(batch_root() / " my batch " / file)) << file;
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Level generation completed."});
}

// The generator's file dialog opens in the bundled data folder on the example file shipped there, so accepting
// it as it stands generates a batch.
TEST_F(GenerateLevelsTest, TheFileDialogOffersTheShippedExampleWhichGeneratesABatch) {
    const std::string datafiles = QM_SOURCE_DIR "/datafiles";
    // Pointing the included-files folder at the bundled data is what makes that folder appear as
    // the last part of the proposed value.
    engine::set_included_files_dir(datafiles);
    // kDefault accepts the proposed folder name unchanged.
    dialogs.answers = {datafiles + "/level_generator_example.json", RecordingDialogs::kDefault, "no"};
    EXPECT_EQ(dev_menu_generate_levels(), MENU_RESULT_NONE);
    ASSERT_GE(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].proposed, "*.json|level_generator_example.json|" + datafiles);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Level generation completed."});
    // Two monster ranges, one food range, two human ranges, two variations each.
    const fs::path batch = batch_root() / "levels_2023_07_20_09_05_05";
    // 2 × 1 × 2 ranges × 2 variations gives 8 files. The absence of level_9 shows that no more
    // were made.
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(fs::exists(batch / ("level_" + std::to_string(i) + ".txt"))) << i;
    EXPECT_FALSE(fs::exists(batch / "level_9.txt"));
    EXPECT_NE(read_file(batch / "levels_config.json").find("level_8.txt"), std::string::npos);
}

TEST_F(GenerateLevelsTest, AnUnusableGeneratorConfigurationIsShownAndNothingIsWritten) {
    // A min_width of 1 is outside the accepted range of 3 to 128. The problem is reported only
    // after a folder name has been given, and the folder is never created.
    write_file(root_ / "bad.json", R"({"min_width": 1})");
    dialogs.answers = {(root_ / "bad.json").string(), "bad"};
    EXPECT_EQ(dev_menu_generate_levels(), MENU_RESULT_NONE);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{
                                      "The level generator configuration cannot be used: \"min_width\" must be from "
                                      "3 to 128."});
    EXPECT_FALSE(fs::exists(batch_root() / "bad"));
}

TEST_F(GenerateLevelsTest, AnEmptyNameOrANameThatIsAPathGeneratesNothing) {
    write_file(root_ / "gen.json", generator);
    // Blank names cancel silently. The other names are paths or dot names and are each refused
    // with one message. " . " still counts as refused, because once trimmed it is ".".
    for (const std::string name : {"", "  ", "../outside", "a/b", "a\\b", "..", " . "}) {
        dialogs.shown.clear();
        dialogs.answers = {(root_ / "gen.json").string(), name};
        EXPECT_EQ(dev_menu_generate_levels(), MENU_RESULT_NONE) << name;
        const bool refused = !string_trim(name).empty();
        EXPECT_EQ(dialogs.messages().size(), refused ? 1u : 0u) << name;
    }
    EXPECT_FALSE(fs::exists(batch_root()));
    // "../outside" must not create a folder next to the batch root.
    EXPECT_FALSE(fs::exists(root_ / "user" / "outside"));
}

// A batch folder that exists is written into only after the developer says yes to a question that names it; "no"
// brings the name prompt back with the name typed (the root folder is not asked again).
TEST_F(GenerateLevelsTest, AnExistingBatchFolderIsWrittenIntoOnlyWhenTheDeveloperSaysSo) {
    write_file(root_ / "gen.json", generator);
    const fs::path mine = batch_root() / "mine";
    write_file(mine / "level_1.txt", "an earlier batch");
    const std::string gen = (root_ / "gen.json").string();
    const std::string question = "The folder \"" + mine.string() +
                                 "\" exists already. Write the new levels into it, replacing its files of the same "
                                 "names?\n\nEnter writes into it; Escape goes back to the folder name.";
    const struct {
        std::deque<std::string> answers;  // the clipboard question's answer comes after the first name
        std::vector<std::string> kinds;
        const char* written_into;  // nullptr: nothing written
    } cases[] = {
        {{gen, "mine", "no", "no", ""}, {"open", "string", "question", "question", "string"}, nullptr},
        {{gen, "mine", "no", "no", "other"}, {"open", "string", "question", "question", "string", "message"}, "other"},
        {{gen, "mine", "no", "yes"}, {"open", "string", "question", "question", "message"}, "mine"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        EXPECT_EQ(dev_menu_generate_levels(), MENU_RESULT_NONE);
        std::vector<std::string> kinds;
        for (const auto& shown : dialogs.shown) kinds.push_back(shown.kind);
        EXPECT_EQ(kinds, c.kinds);
        ASSERT_GE(dialogs.shown.size(), 4u);
        // Index 3 is the existing-folder question, which comes after the file, the name and the
        // first question.
        EXPECT_EQ(dialogs.shown[3].text, question);
        if (kinds.size() > 4 && kinds[4] == "string") {
            EXPECT_EQ(dialogs.shown[4].proposed, "mine");
        }
        const std::string written = c.written_into ? c.written_into : "";
        // The earlier file keeps its text unless the batch went into "mine". levels_config.json
        // shows up in "mine" only in that same case.
        EXPECT_EQ(read_file(mine / "level_1.txt") == "an earlier batch", written != "mine") << written;
        EXPECT_EQ(fs::exists(mine / "levels_config.json"), written == "mine") << written;
        if (!written.empty()) {
            EXPECT_TRUE(fs::exists(batch_root() / written / "levels_config.json")) << written;
        }
        // Every queued answer is used, so no dialog beyond those listed in kinds was shown.
        EXPECT_TRUE(dialogs.answers.empty());
    }
}

struct DevAutoRunTest : test::TrialWorld {
    RecordingDialogs dialogs;
    fs::path dir;
    DevAutoRunTest() {
        scope.add<obj_auto_runner>(engine::obj::obj_auto_runner);
        engine::object_set_persistent(engine::obj::obj_auto_runner, true);
        register_rock_and_foliage_objects();
        engine::clock_set_manual(16667);
        // A random suffix keeps the results folder apart from that of any other run, and the
        // destructor removes it.
        dir = fs::temp_directory_path() / ("qm_dev_auto_run_" + std::to_string(std::random_device()()));
        fs::create_directories(dir);
        auto c = test::test_configs(0.05, 10);
        c->levels = engine::RValue::array();
        // The configuration lists a single fixture level for the auto-run to play.
        c->levels.array_value().emplace_back(kFixtures + "levels/small_a.txt");
        Configs = c;
    }
    ~DevAutoRunTest() override {
        engine::clock_set_real();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Runs at most 300 frames. When run_frame returns false, the game has asked to end and
    // game_finish gives its exit code. -1 marks a run that never ended.
    int run_until_end() {
        for (int k = 0; k < 300; ++k)
            if (!engine::run_frame()) return engine::game_finish();
        ADD_FAILURE() << "the auto-run did not end";
        return -1;
    }
    // A whole auto-run started from the menu with that seed; the results file's text.
    std::string run_with_seed(const std::string& seed, const std::string& name) {
        // The answers are the seed, the auto-run configuration file and the path where the results
        // are saved.
        dialogs.answers = {seed, kFixtures + "auto_run.json", (dir / name).string()};
        EXPECT_EQ(dev_menu_auto_run(), MENU_RESULT_CLOSE);
        const int64_t started = engine::get_timer();
        EXPECT_EQ(run_until_end(), 0);
        // The timer difference is divided by 1e6 to get seconds, which are compared with the
        // reported time.
        const double seconds = static_cast<double>(engine::get_timer() - started) / 1e6;
        // Clears the end request, so that a later run in the same test can start.
        engine::game_end_reset();
        const auto messages = dialogs.messages();
        std::smatch m;
        EXPECT_TRUE(!messages.empty() &&
                    std::regex_match(messages.back(), m, std::regex(R"(Auto-run completed in (\d+(\.\d\d)?) seconds\.)")))
            << (messages.empty() ? "no message" : messages.back());
        if (!m.empty()) {
            EXPECT_NEAR(std::stod(m[1]), seconds, 0.006);
        }
        return read_file(dir / name);
    }
};

TEST_F(DevAutoRunTest, ACancelledSeedOrConfigurationStopsBeforeAnythingRuns) {
    const struct {
        std::vector<std::string> answers;
        std::vector<std::string> kinds;
    } cases[] = {
        {{""}, {"string"}},
        {{"abc", "seven", ""}, {"string", "string", "string"}},  // no number: asked again
        {{"7", " "}, {"string", "open"}},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        dialogs.answers = {c.answers.begin(), c.answers.end()};
        EXPECT_EQ(dev_menu_auto_run(), std::nullopt);
        std::vector<std::string> kinds;
        for (const auto& s : dialogs.shown) kinds.push_back(s.kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(dialogs.shown[0].text, "Random seed\n(the default here is a randomized number)");
    }
    // Nothing was started: there is no auto-runner instance and no end request.
    EXPECT_EQ(engine::instance_number(engine::obj::obj_auto_runner), 0);
    EXPECT_FALSE(engine::game_end_requested());
}

TEST_F(DevAutoRunTest, TheTypedSeedDrivesTheRunAndTheTimeTakenIsReported) {
    const std::string first = run_with_seed("42", "a.csv");
    EXPECT_EQ(dialogs.shown[1].text, "Select an auto-run configuration file.");
    EXPECT_EQ(dialogs.shown[2].text, "Save results as");
    EXPECT_EQ(dialogs.shown[2].proposed, "*.csv|trials.csv|");
    EXPECT_NE(first.find("\r"), std::string::npos);  // a header and rows
    // Equal seeds must give identical results files, and a different seed must change them.
    EXPECT_EQ(run_with_seed("42", "b.csv"), first);
    EXPECT_NE(run_with_seed("43", "c.csv"), first);
}

TEST_F(DevAutoRunTest, ATypedSeedOutsideTheGeneratorsRangeRunsAsItsValueInRange) {
    // 4294867296 is 2^32 − 100000, so a negative seed is taken modulo 2^32. The fraction is
    // dropped, so 42.75 runs like 42.
    EXPECT_EQ(run_with_seed("-100000", "negative.csv"), run_with_seed("4294867296", "in_range.csv"));
    EXPECT_EQ(run_with_seed("42.75", "fraction.csv"), run_with_seed("42", "whole.csv"));
    // A seed beyond any number is refused with a message and asked for again.
    dialogs.shown.clear();
    // 1e999 is beyond any double, so the message asks for a finite number. The seed prompt comes
    // back and the empty answer then cancels.
    dialogs.answers = {"1e999", ""};
    EXPECT_EQ(dev_menu_auto_run(), std::nullopt);
    std::vector<std::string> kinds;
    for (const auto& shown : dialogs.shown) kinds.push_back(shown.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"string", "message", "string"}));
    EXPECT_NE(dialogs.messages().back().find("finite number"), std::string::npos);
}

TEST_F(DevAutoRunTest, AnAutoRunThatCannotStartIsShownAndEndsWithFailure) {
    dialogs.answers = {"5", (dir / "missing.json").string(), ""};
    // A missing configuration still closes the menu, but it shows a failure message and ends the
    // game with exit code 1.
    EXPECT_EQ(dev_menu_auto_run(), MENU_RESULT_CLOSE);
    const auto messages = dialogs.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Auto-run failed"), std::string::npos) << messages.back();
    EXPECT_TRUE(engine::game_end_requested());
    EXPECT_EQ(engine::game_finish(), 1);
}

// Stands in for the trial runner: records each call and keeps the trial's promise for the test to fulfil.
struct RunnerCalls {
    struct Call {
        int level_width;
        double seed;
        std::shared_ptr<PersonalityTraits> traits;
        std::string header;
        double total_score;
        Resolver finish;
    };
    std::vector<Call> calls;
    RunnerCalls() {
        set_dev_menu_trial_runner([this](std::shared_ptr<const Level> level, double seed,
                                         std::shared_ptr<PersonalityTraits> traits, const std::string& header,
                                         double total) {
            Resolver finish;
            // The executor stores its resolve function in finish, which the Call record then holds
            // on to.
            PromiseRef p = Promise::create([&](const Resolver& resolve, const Resolver&) { finish = resolve; });
            calls.push_back({level->width, seed, traits, header, total, finish});
            return p;
        });
    }
    ~RunnerCalls() { set_dev_menu_trial_runner({}); }
};

struct RepeatedPlayTest : TempRootsTest {
    RecordingDialogs dialogs;
    RunnerCalls runner;
    void SetUp() override {
        TempRootsTest::SetUp();
        if (!LCT_empty) initialize_level_cell_types();
    }
};

TEST_F(RepeatedPlayTest, NoFileOrAnUnreadableOneStartsNoTrial) {
    // A blank answer cancels with no value. The proposed value has the filter but no default name
    // or folder.
    dialogs.answers = {" "};
    EXPECT_EQ(dev_menu_play_level_repeatedly(), std::nullopt);
    EXPECT_EQ(dialogs.shown[0].text, "Select a level file");
    EXPECT_EQ(dialogs.shown[0].proposed, "*.txt||");
    dialogs.answers = {(root_ / "missing.txt").string()};
    EXPECT_EQ(dev_menu_play_level_repeatedly(), MENU_RESULT_NONE);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Failed to load level from file."});
    EXPECT_TRUE(runner.calls.empty());
}

// Each trial rereads the file and gets a new seed; all share one traits record (each trial's menu edits it), the
// header "Traits" and a total of 0. The chain ends when the file can no longer be read.
TEST_F(RepeatedPlayTest, TrialsFollowOneAnotherOnTheFileAsItIsNow) {
    const fs::path level = root_ / "level.txt";
    // The first row is four characters wide, which gives a level width of 4. The file is rewritten
    // later with a six-character row, which gives width 6.
    write_file(level, "    \n p  \n");
    dialogs.answers = {level.string()};
    EXPECT_EQ(dev_menu_play_level_repeatedly(), MENU_RESULT_NONE);
    ASSERT_EQ(runner.calls.size(), 1u);
    const auto traits = runner.calls[0].traits;
    EXPECT_EQ(traits->openness, 0.5);
    EXPECT_EQ(traits->neuroticism, 0.5);
    // Changing the shared record here must carry into the next trial, because every call receives
    // the same pointer.
    traits->openness = 0.9;  // set in the first trial's menu

    write_file(level, "      \n p    \n");
    // Ending the first trial starts the next at once. The next trial rereads the file, so it sees
    // the width of 6 just written.
    runner.calls[0].finish(engine::RValue());
    ASSERT_EQ(runner.calls.size(), 2u);
    EXPECT_EQ(runner.calls[0].level_width, 4);
    EXPECT_EQ(runner.calls[1].level_width, 6);
    EXPECT_EQ(runner.calls[1].traits, traits);
    EXPECT_EQ(traits->openness, 0.9);
    EXPECT_NE(runner.calls[1].seed, runner.calls[0].seed);
    for (const auto& call : runner.calls) {
        EXPECT_EQ(call.header, "Traits");
        EXPECT_EQ(call.total_score, 0);
    }
    EXPECT_TRUE(dialogs.messages().empty());

    fs::remove(level);
    // With the file gone, ending the second trial starts no third one and shows the load failure
    // instead.
    runner.calls[1].finish(engine::RValue());
    EXPECT_EQ(runner.calls.size(), 2u);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Failed to load level from file."});
}

}  // namespace
}  // namespace qm
