// The real program in its window, under the test script's Xvfb (QM_SMOKE_DISPLAY): it opens a 1600 by 900
// window, its start-up prompt is a modal dialog in that window answered by a synthetic key, message boxes are
// drawn in that window and answered there, and the program ends by itself after its frames. Skipped without that display.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "build_configuration.h"
#include "window_close_request.h"
#include "window_image.h"

#include "../session/research_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string shell(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A top-level window of the display titled "Quillmere": the program's own has a class; a window without one
// would be a dialog outside the program's window.
struct TopWindow {
    std::string id;
    bool has_class = false;
    std::string size;  // "WIDTHxHEIGHT"
};

std::vector<TopWindow> quillmere_windows(const std::string& display) {
    std::vector<TopWindow> found;
    std::istringstream lines(shell("DISPLAY=" + display + " xwininfo -root -children 2>/dev/null"));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t title = line.find("\"Quillmere\": (");
        if (title == std::string::npos) continue;
        std::istringstream words(line);
        TopWindow w;
        words >> w.id;
        w.has_class = line.compare(title + 13, 2, "()") != 0;
        const std::size_t close = line.find(')', title);
        std::istringstream rest(line.substr(close + 1));
        std::string geometry;
        rest >> geometry;  // e.g. 1600x900+0+0
        w.size = geometry.substr(0, geometry.find('+'));
        found.push_back(w);
    }
    return found;
}

class ProgramWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("QM_SMOKE_DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no QM_SMOKE_DISPLAY: the test script starts Xvfb for this test";
        display_ = display;
        // Tests that send synthetic input to the one display take turns.
        lock_ = ::open(("/tmp/quillmere-display" + display_.substr(display_.find(':') + 1) + ".lock").c_str(),
                       O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        ASSERT_GE(lock_, 0);
        ASSERT_EQ(::flock(lock_, LOCK_EX), 0);
        dir_ = fs::temp_directory_path() / ("qm_window_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "user" / "Quillmere");
    }
    void TearDown() override {
        if (program_.joinable()) program_.join();
        if (lock_ >= 0) ::close(lock_);
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // Starts the program windowed on the test display; it is killed if it is still there after a minute.
    void start(const std::string& arguments, int max_frames) {
        arguments_ = arguments;
        max_frames_ = max_frames;
        const std::string command = "cd '" + dir_.string() + "' && env -u WAYLAND_DISPLAY DISPLAY=" + display_ +
                                    " XDG_DATA_HOME='" + (dir_ / "user").string() +
                                    "' QUILLMERE_VIDEO=window QUILLMERE_MAX_FRAMES=" + std::to_string(max_frames) +
                                    " timeout -s KILL 60 '" + QM_PROGRAM + "' " + arguments + " 2>'" +
                                    (dir_ / "stderr.txt").string() + "' >/dev/null";
        program_ = std::thread([this, command] {
            const int raw = std::system(command.c_str());
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            ended_ = true;
        });
    }

    // The program's own window, once it is on the display (empty id after 20 seconds without it). A busy test
    // machine's X server may refuse a connection now and then: one refused start is tried again.
    TopWindow wait_for_main_window(bool may_retry = true) {
        for (int i = 0; i < 200 && !ended_; ++i) {
            for (const TopWindow& w : quillmere_windows(display_))
                if (w.has_class) return w;
            std::this_thread::sleep_for(100ms);
        }
        if (may_retry && ended_ && err().find("cannot start the x11 video driver") != std::string::npos) {
            std::fprintf(stderr, "the display refused the program once:\n%s", err().c_str());
            program_.join();
            ended_ = false;
            start(arguments_, max_frames_);
            return wait_for_main_window(false);
        }
        return {};
    }

    void press_return(const std::string& window) { press(window, "Return"); }
    void press(const std::string& window, const std::string& keys) {
        shell("DISPLAY=" + display_ + " xdotool windowfocus --sync " + window + " key --delay 80 " + keys +
              " 2>/dev/null");
    }

    void click(const std::string& window, int x, int y) { move_mouse(window, x, y, " sleep 0.3 click 1"); }
    void move_mouse(const std::string& window, int x, int y, const std::string& then = "") {
        shell("DISPLAY=" + display_ + " xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
              std::to_string(y) + then + " 2>/dev/null");
    }

    // Waits until the window's middle, where the menus open, shows the same picture twice a little apart: what a
    // click or key started (a menu opening) has been drawn, also where a loaded machine draws only a few frames a
    // second. The log terminal below and the meter above change by themselves and are left out.
    void wait_until_still(const std::string& window) {
        std::vector<qm::test::Rgb> before;
        for (int i = 0; i < 100 && !ended_; ++i) {
            std::this_thread::sleep_for(300ms);
            const qm::test::WindowImage image = qm::test::capture_window(display_, window);
            std::vector<qm::test::Rgb> middle;
            for (int y = image.height / 6; y < image.height * 5 / 6; ++y)
                for (int x = image.width / 3; x < image.width * 2 / 3; ++x) middle.push_back(image.at(x, y));
            if (!middle.empty() && middle == before) return;
            before = std::move(middle);
        }
    }

    // What a window manager sends when the person clicks the window's close button.
    void ask_window_to_close(const std::string& window) {
        ASSERT_TRUE(qm::test::ask_window_to_close(display_, window));
    }

    // Waits for the program to end (at most 30 seconds), then gives its status.
    int wait_for_end() {
        for (int i = 0; i < 300 && !ended_; ++i) std::this_thread::sleep_for(100ms);
        if (program_.joinable() && ended_) program_.join();
        return ended_ ? status_.load() : -2;
    }

    std::string err() const { return read_file(dir_ / "stderr.txt"); }

    std::string display_;
    std::string arguments_;
    int max_frames_ = 0;
    int lock_ = -1;
    fs::path dir_;
    std::thread program_;
    std::atomic<bool> ended_{false};
    std::atomic<int> status_{-1};
};

TEST_F(ProgramWindow, OpensItsWindowWaitsOnItsPromptAndEndsAfterItsFrames) {
    start("lang=en", 60);
    const TopWindow main = wait_for_main_window();
    ASSERT_FALSE(main.id.empty()) << "the program's window never appeared:\n" << err();
    EXPECT_EQ(main.size, "1600x900");
    // The start-up asks for a custom configuration in the window; no frame runs until it is answered, so the
    // 60 frames (one second) have not gone by.
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(ended_) << "the program went on without an answer:\n" << err();
    for (int i = 0; i < 20 && !ended_; ++i) {
        press_return(main.id);
        std::this_thread::sleep_for(500ms);
    }
    EXPECT_EQ(wait_for_end(), 0) << err();
    const std::string text = err();
    EXPECT_THAT(text, testing::HasSubstr("No custom configurations were loaded"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("running headless")));
    // A machine without a sound card is normal: nothing about it reaches the log.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("ALSA")));
}

TEST_F(ProgramWindow, AnUnusableConfigurationIsShownInMessageBoxesAndEndsWithStatusOne) {
    std::ofstream(dir_ / "user" / "Quillmere" / "broken.json") << "{ \"trial_time\": ";
    start("lang=en config=broken", 600);
    const TopWindow main = wait_for_main_window();
    ASSERT_FALSE(main.id.empty()) << "the program's window never appeared:\n" << err();
    // The message boxes are drawn in the program's window and wait there: the program does not end on its own.
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(ended_) << "the program went on without the message being answered:\n" << err();
    EXPECT_EQ(quillmere_windows(display_).size(), 1u) << "a message box opened a window of its own";
    for (int i = 0; i < 40 && !ended_; ++i) {
        press_return(main.id);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(wait_for_end(), 1) << err();
    EXPECT_THAT(err(), testing::HasSubstr("Failed to load custom configs from \"broken.json\""));
}

using qm::test::Rgb;
using qm::test::WindowImage;

int brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }
int distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// One line drawn on a menu's panel: the rectangle [x1, x2) by [y1, y2) of the pixels that differ from the panel.
struct MenuLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const MenuLine&) const = default;
};

// The most frequent colour in the rectangle: what a line is drawn on.
Rgb ground(const WindowImage& image, const MenuLine& line) {
    std::vector<std::pair<int, Rgb>> counts;
    for (int y = line.y1; y < line.y2; ++y)
        for (int x = line.x1; x < line.x2; ++x) {
            const Rgb& c = image.at(x, y);
            auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& n) { return n.second == c; });
            if (found == counts.end()) counts.push_back({1, c});
            else ++found->first;
        }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}

// The darkest pixel's brightness in the rectangle: how dark its text is drawn.
int darkest(const WindowImage& image, const MenuLine& line) {
    int least = 255;
    for (int y = line.y1; y < line.y2; ++y)
        for (int x = line.x1; x < line.x2; ++x) least = std::min(least, brightness(image.at(x, y)));
    return least;
}

// The lines drawn on the centred popup's panel, top to bottom, found between the columns left and right: rows whose
// two edge pixels are the panel's colour and that hold something else between them.
std::vector<MenuLine> panel_lines(const WindowImage& image, const Rgb& panel, int left, int right) {
    std::vector<MenuLine> lines;
    bool open = false;
    for (int y = 0; y < image.height; ++y) {
        int first = -1, last = -1;
        if (image.at(left, y) == panel && image.at(right, y) == panel)
            for (int x = left; x <= right; ++x)
                if (!(image.at(x, y) == panel)) {
                    if (first < 0) first = x;
                    last = x;
                }
        if (first < 0) {
            open = false;
            continue;
        }
        if (!open) lines.push_back({first, y, last + 1, y + 1});
        MenuLine& line = lines.back();
        line.x1 = std::min(line.x1, first);
        line.x2 = std::max(line.x2, last + 1);
        line.y2 = y + 1;
        open = true;
    }
    return lines;
}

// The developer menu without a server: its server entries are disabled. The pointer on the entry below the first
// one highlights that entry on its dark plate, while the disabled entries stay greyed on the light panel, plainly
// unlike it; a disabled entry under the pointer is not highlighted either.
TEST_F(ProgramWindow, DisabledDeveloperMenuEntriesLookNothingLikeTheHoveredOne) {
    start("lang=en", 2400);
    const TopWindow main = wait_for_main_window();
    ASSERT_FALSE(main.id.empty()) << "the program's window never appeared:\n" << err();
    press_return(main.id);  // no custom configuration
    // The popup is centred; its panel is the commonest colour in the window's middle.
    const int left = 560, right = 1040;
    move_mouse(main.id, 10, 10);
    // The popup grows to its size over its first frames: its lines are read once three looks in a row find them at
    // the same places (a loaded machine may show a frame of the opening for a second or more).
    WindowImage idle;
    Rgb panel;
    std::vector<MenuLine> lines, before;
    int same_looks = 0;
    for (int i = 0; i < 100 && !(lines.size() == 8 && same_looks >= 2) && !ended_; ++i) {
        std::this_thread::sleep_for(200ms);
        idle = qm::test::capture_window(display_, main.id);
        if (idle.width < right + 1 || idle.height < 800) continue;
        before = std::move(lines);
        panel = ground(idle, {left, 300, right, 600});
        lines = panel_lines(idle, panel, left, right);
        same_looks = lines == before ? same_looks + 1 : 0;
    }
    // The heading, "Start session (server)" (disabled), "Start session (local)", "Generate levels", "Auto-run",
    // "Play one level from the list" (disabled), "Play one level from a file repeatedly", the note.
    ASSERT_EQ(lines.size(), 8u) << err();
    ASSERT_GT(brightness(panel), 180) << "the menu's panel is light";

    // Points at an entry and looks until the window has drawn the pointer's move (`drawn` says so of an image; a
    // loaded machine can draw only a few frames a second). The menu follows the pointer as it moves: a move the
    // window did not follow is made again, ending in a small step of the pointer device itself.
    auto look_at = [&](const MenuLine& pointed, auto drawn) {
        WindowImage image;
        for (int i = 0; i < 100; ++i) {
            if (i % 10 == 0)
                move_mouse(main.id, (pointed.x1 + pointed.x2) / 2, (pointed.y1 + pointed.y2) / 2,
                           " mousemove_relative 1 0");
            std::this_thread::sleep_for(300ms);
            image = qm::test::capture_window(display_, main.id);
            if (image.width > right && image.height >= 800 && drawn(image)) break;
        }
        const std::vector<MenuLine> found = panel_lines(image, panel, left, right);
        EXPECT_EQ(found.size(), lines.size());
        return std::make_pair(image, found);
    };
    const auto [hovered_image, seen] =
        look_at(lines[2], [&](const WindowImage& image) { return ground(image, lines[2]) != panel; });
    ASSERT_EQ(seen.size(), 8u);
    const Rgb hovered_ground = ground(hovered_image, seen[2]);
    EXPECT_LT(brightness(hovered_ground), 60) << "the hovered entry stands on its dark plate";
    for (int disabled : {1, 5}) {
        const Rgb disabled_ground = ground(hovered_image, seen[disabled]);
        EXPECT_EQ(disabled_ground, panel) << "a disabled entry has no plate";
        EXPECT_GT(distance(disabled_ground, hovered_ground), 300);
        // Greyed: its text is clearly lighter than the idle entry's ("Generate levels"), and still drawn.
        EXPECT_GE(darkest(hovered_image, seen[disabled]), darkest(hovered_image, seen[3]) + 40);
        EXPECT_LT(darkest(hovered_image, seen[disabled]), brightness(panel) - 60);
    }

    // Drawn once the entry pointed at before has lost its plate.
    const auto [pointed_image, pointed_seen] =
        look_at(lines[1], [&](const WindowImage& image) { return ground(image, lines[2]) == panel; });
    ASSERT_EQ(pointed_seen.size(), 8u);
    for (const MenuLine& line : pointed_seen)
        EXPECT_EQ(ground(pointed_image, line), panel) << "nothing is highlighted under a disabled entry";

    ask_window_to_close(main.id);
    EXPECT_EQ(wait_for_end(), 0) << err();
}

// Rows of a results file (each row, the header included, ends with a carriage return).
std::size_t csv_rows(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')); }

// A participant plays two trials of a local session and closes the window before the session's end menu: the two
// records are in the local results file when the program has ended, and the next start says where they are.
TEST_F(ProgramWindow, ClosingTheWindowDuringALocalSessionKeepsThePlayedTrials) {
    const fs::path area = dir_ / "user" / "Quillmere";
    // Short trials played at once, one value per trait so that Play is ready, and no result popups.
    std::ofstream(area / "quick.json")
        << "{ \"trial_time\": 2, \"game_speed\": -1, \"show_trial_result_menu\": false, \"shuffle_levels\": false,"
           " \"options_openness\": [0.5], \"options_conscientiousness\": [0.5], \"options_extraversion\": [0.5],"
           " \"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5] }";
    start("lang=en config=quick", 36000);
    const TopWindow main = wait_for_main_window();
    ASSERT_FALSE(main.id.empty()) << "the program's window never appeared:\n" << err();
    wait_until_still(main.id);
    // The developer menu's "Start session (local)", then "Continue" in its sub-menu (the popup is centred).
    click(main.id, 803, 261);
    wait_until_still(main.id);
    click(main.id, 803, 445);
    std::this_thread::sleep_for(1500ms);

    const fs::path waiting = area / "unsaved_session_results";
    auto played = [&] {
        std::size_t rows = 0;
        std::error_code ec;
        for (const auto& file : fs::directory_iterator(waiting, ec))
            if (file.path().extension() == ".csv") rows += csv_rows(read_file(file.path())) - 1;
        return rows;
    };
    for (int i = 0; i < 100 && played() < 2 && !ended_; ++i) {
        press(main.id, "space");  // Play, in each trial's traits window
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_EQ(played(), 2u) << err();
    ask_window_to_close(main.id);
    EXPECT_EQ(wait_for_end(), 0) << err();

    const std::string kept = read_file(area / "kept_trial_results.csv");
    EXPECT_EQ(csv_rows(kept), 3u) << kept;  // the header and the two trials
    EXPECT_THAT(kept, testing::HasSubstr("levels/level_1.txt"));
    EXPECT_THAT(kept, testing::HasSubstr("levels/level_2.txt"));
    EXPECT_THAT(kept, testing::HasSubstr("LOCAL_USER"));
    EXPECT_EQ(played(), 0u);

    // The next start says where they are, once.
    const std::string next = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + (dir_ / "user").string() +
                             "' QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=5 '" + QM_PROGRAM +
                             "' lang=en config=quick 2>&1 >/dev/null";
    EXPECT_THAT(shell(next), testing::HasSubstr("Trial results of a session that ended before they were saved were "
                                                "kept in \"" + (area / "kept_trial_results.csv").string() + "\"."));
    EXPECT_THAT(shell(next), testing::Not(testing::HasSubstr("ended before they were saved")));
}

// An auto-run started in a window while results of an earlier session are kept waits for nobody: the notice about
// them goes to the log and stderr without a box, and stays for the next start of a session.
TEST_F(ProgramWindow, AWindowedAutoRunWaitsForNobodyAndLeavesTheKeptResultsNotice) {
    const fs::path area = dir_ / "user" / "Quillmere";
    // A session file of a program that is no longer running: this start keeps its row in the local results file.
    fs::create_directories(area / "unsaved_session_results");
    std::ofstream(area / "unsaved_session_results" / "999999999_1.csv") << "an;earlier;row;\r";
    std::ofstream(area / "quick.json") << "{ \"trial_time\": 1, \"levels\": [\"levels/level_1.txt\"] }";
    // A configured server that cannot be reached: an auto-run does not need it, and its failure opens no box.
    std::ofstream(area / ".api_env.json")
        << "{ \"remote_url\": \"http://127.0.0.1:1\", \"api_username\": \"n\", \"api_password\": \"p\" }";
    std::ofstream(dir_ / "auto.json")
        << "{ \"options_openness\": [0.5], \"options_conscientiousness\": [0.5], \"options_extraversion\": [0.5],"
           " \"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5], \"num_runs_per_permutation\": 2 }";
    start("lang=en config=quick auto_run_config=auto.json auto_run_output=out.csv auto_run_seed=4", 36000);
    // No key is pressed: the run ends by itself.
    EXPECT_EQ(wait_for_end(), 0) << err();
    EXPECT_EQ(csv_rows(read_file(dir_ / "out.csv")), 3u) << err();  // the header and two runs
    const std::string notice = "Trial results of a session that ended before they were saved were kept in \"" +
                               (area / "kept_trial_results.csv").string() + "\".";
    EXPECT_THAT(err(), testing::HasSubstr(notice));
    EXPECT_THAT(err(), testing::Not(testing::HasSubstr("running headless")));
    EXPECT_THAT(err(), testing::HasSubstr("Failed to connect to the server."));
    EXPECT_THAT(read_file(area / "kept_trial_results.csv"), testing::HasSubstr("an;earlier;row;"));

    // The next start of a session still gets the notice, once.
    const std::string next = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + (dir_ / "user").string() +
                             "' QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=5 '" + QM_PROGRAM +
                             "' lang=en config=quick 2>&1 >/dev/null";
    EXPECT_THAT(shell(next), testing::HasSubstr(notice));
    EXPECT_THAT(shell(next), testing::Not(testing::HasSubstr("ended before they were saved")));
}

// The end-of-session menu's "Save results" proposes trials.csv in the working folder, where an earlier session's
// results are: Enter on the proposed name asks first. Escape keeps the earlier file (also after the prompt that
// comes back is cancelled); Escape, Enter on the name that came back, and Enter replace it.
TEST_F(ProgramWindow, SavingResultsOverAnExistingFileAsksFirst) {
    const fs::path area = dir_ / "user" / "Quillmere";
    std::ofstream(area / "quick.json")
        << "{ \"trial_time\": 2, \"game_speed\": -1, \"show_trial_result_menu\": false, \"shuffle_levels\": false,"
           " \"levels\": [\"levels/level_1.txt\"],"
           " \"options_openness\": [0.5], \"options_conscientiousness\": [0.5], \"options_extraversion\": [0.5],"
           " \"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5] }";
    const fs::path results = dir_ / "trials.csv";
    const std::string earlier = "an earlier participant's results\r\n1,2,3\r\n";
    std::ofstream(results, std::ios::binary) << earlier;
    start("lang=en config=quick", 36000);
    const TopWindow main = wait_for_main_window();
    ASSERT_FALSE(main.id.empty()) << "the program's window never appeared:\n" << err();
    wait_until_still(main.id);
    click(main.id, 803, 261);  // "Start session (local)"
    wait_until_still(main.id);
    click(main.id, 803, 445);  // "Continue"
    std::this_thread::sleep_for(1500ms);

    // The one trial is played once its record is kept on the disk; then the end menu shows "Save results".
    const fs::path waiting = area / "unsaved_session_results";
    auto played = [&] {
        std::error_code ec;
        for (const auto& file : fs::directory_iterator(waiting, ec))
            if (file.path().extension() == ".csv" && csv_rows(read_file(file.path())) > 1) return true;
        return false;
    };
    for (int i = 0; i < 100 && !played() && !ended_; ++i) {
        press(main.id, "space");  // Play, in the traits window
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_TRUE(played()) << err();
    std::this_thread::sleep_for(1500ms);
    const auto step = [&](const std::string& keys) {
        press(main.id, keys);
        std::this_thread::sleep_for(800ms);
        wait_until_still(main.id);
    };

    step("space");   // "Save results": the prompt proposes trials.csv
    step("Return");  // the file exists: the question
    step("Escape");  // no: the prompt again
    EXPECT_EQ(read_file(results), earlier) << "the file was replaced without a yes";
    step("Escape");  // the prompt cancelled: nothing is saved
    EXPECT_EQ(read_file(results), earlier) << "a cancelled save wrote the file";
    ASSERT_FALSE(ended_) << err();

    step("space");   // "Save results" again
    step("Return");
    step("Escape");  // no: back to the prompt with trials.csv still in it
    step("Return");  // the same name: the question again
    step("Return");  // yes: replaced
    step("Return");  // the message naming the file
    const std::string saved = read_file(results);
    EXPECT_EQ(csv_rows(saved), 2u) << saved;  // the header and the trial
    EXPECT_THAT(saved, testing::HasSubstr("LOCAL_USER"));
    EXPECT_THAT(saved, testing::Not(testing::HasSubstr("an earlier participant")));
    ask_window_to_close(main.id);
    EXPECT_EQ(wait_for_end(), 0) << err();
}

// A server session in the window against a loopback research server: one level with only the player, trials of
// two seconds, one value per trait (so Play is ready at once) and the result popup after the trial.
class ServerSessionWindow : public ProgramWindow {
protected:
    void SetUp() override {
        QM_SKIP_IN_DEMO_BUILD();
        ProgramWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        area_ = dir_ / "user" / "Quillmere";
        level_ = dir_ / "levels" / "a.txt";
        research.users = {"known"};
        fs::create_directories(dir_ / "levels");
        std::ofstream(level_) << "p \n";
        std::ofstream(area_ / ".api_env.json") << "{ \"remote_url\": \"" << research.base()
                                               << "\", \"api_username\": \"n\", \"api_password\": \"p\" }";
        std::ofstream(area_ / "quick.json")
            << "{ \"trial_time\": 2, \"show_trial_result_menu\": true, \"levels\": [\"" << level_.string()
            << "\"], \"options_openness\": [0.5], \"options_conscientiousness\": [0.5],"
               " \"options_extraversion\": [0.5], \"options_agreeableness\": [0.5], \"options_neuroticism\": [0.5] }";
    }

    // Starts the session and presses Play until the trial has started, then waits for its end and the result
    // popup; the program's window, or an empty id when the trial never ended.
    std::string play_until_the_result_popup() {
        start("lang=en config=quick user_id=known", 36000);
        const TopWindow main = wait_for_main_window();
        if (main.id.empty()) return {};
        // No key once the trial has started: the space key would also answer the result popup. The waits are
        // long because a loaded machine, or a sanitizer build, can draw only a few frames a second.
        for (int i = 0; i < 150 && !ended_ && err().find("Trial started.") == std::string::npos; ++i) {
            press(main.id, "space");
            std::this_thread::sleep_for(700ms);
        }
        for (int i = 0; i < 1800 && !ended_ && waiting_rows() == 0; ++i) std::this_thread::sleep_for(100ms);
        if (err().find("Trial ended.") == std::string::npos) return {};
        std::this_thread::sleep_for(1500ms);  // the traits window slides away, the popup opens
        return main.id;
    }

    // The records waiting on the disk for their session (the rows below the header rows of their files).
    std::size_t waiting_rows() const {
        std::size_t rows = 0;
        std::error_code ec;
        for (const auto& file : fs::directory_iterator(area_ / "unsaved_session_results", ec))
            if (file.path().extension() == ".csv") rows += csv_rows(read_file(file.path())) - 1;
        return rows;
    }

    qm::test::ResearchServer research;
    fs::path area_;
    fs::path level_;
};

// The participant closes the window at the result popup, before the record was sent: the record is in the local
// results file, the next start says where, and nothing sends it later on its own.
TEST_F(ServerSessionWindow, ClosingTheWindowAtTheResultPopupKeepsTheTrialsRecord) {
    const std::string window = play_until_the_result_popup();
    ASSERT_FALSE(window.empty()) << "the trial never ended:\n" << err();
    ASSERT_FALSE(ended_) << err();
    EXPECT_TRUE(research.posted_records().empty());
    EXPECT_EQ(waiting_rows(), 1u) << "the record is not on the disk from the trial's end";
    ask_window_to_close(window);
    EXPECT_EQ(wait_for_end(), 0) << err();

    const fs::path kept_file = area_ / "kept_trial_results.csv";
    const std::string kept = read_file(kept_file);
    EXPECT_EQ(csv_rows(kept), 2u) << kept;  // the header and the trial
    EXPECT_THAT(kept, testing::HasSubstr("known"));
    EXPECT_THAT(kept, testing::HasSubstr(level_.string()));
    EXPECT_EQ(waiting_rows(), 0u);

    // The next start of the session says where the record is, and sends nothing of it.
    const std::string next = "cd '" + dir_.string() + "' && XDG_DATA_HOME='" + (dir_ / "user").string() +
                             "' QUILLMERE_VIDEO=headless QUILLMERE_MAX_FRAMES=120 '" + QM_PROGRAM +
                             "' lang=en config=quick user_id=known 2>&1 >/dev/null";
    EXPECT_THAT(shell(next), testing::HasSubstr("Trial results of a session that ended before they were saved were "
                                                "kept in \"" + kept_file.string() + "\"."));
    EXPECT_TRUE(research.posted_records().empty());
    EXPECT_EQ(read_file(kept_file), kept);
}

// The server refuses the submitted record: the box and the log both say why and which file keeps the record.
TEST_F(ServerSessionWindow, ARefusedSubmissionIsLoggedAsTheBoxSaysItWithTheReasonAndTheFile) {
    research.refuse_submissions = true;
    const std::string window = play_until_the_result_popup();
    ASSERT_FALSE(window.empty()) << "the trial never ended:\n" << err();
    // Submit, once the popup is there to take the key.
    auto submitted = [&] {
        std::lock_guard lock(research.mutex);
        return research.submissions > 0;
    };
    for (int i = 0; i < 150 && !ended_ && !submitted(); ++i) {
        press(window, "space");
        std::this_thread::sleep_for(700ms);
    }
    // The message boxes wait in the window until they are answered; then the program ends.
    EXPECT_FALSE(ended_) << err();
    for (int i = 0; i < 200 && !ended_; ++i) {
        press_return(window);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(wait_for_end(), 1) << err();
    const fs::path kept_file = area_ / "kept_trial_results.csv";
    EXPECT_THAT(err(), testing::HasSubstr("Failed to submit trial data: the server answered with HTTP status 500.\n"
                                          "The trial results were kept in \"" + kept_file.string() + "\"."));
    EXPECT_EQ(csv_rows(read_file(kept_file)), 2u);
    EXPECT_EQ(waiting_rows(), 0u);
}

}  // namespace
