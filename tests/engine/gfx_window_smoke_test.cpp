// Window smoke test: a real window under the test script's Xvfb (QM_SMOKE_DISPLAY); a synthetic click and key
// press reach the input layer, and message boxes and questions shown through the engine's dialogs in the window
// are answered with Enter and Escape. Skipped without that display.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/dialogs.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/platform.h"
#include "engine/gfx/window_dialog.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace

TEST(WindowSmoke, ClickAndKeyReachInputAndEnterAndEscapeAnswerTheBoxesInTheWindow) {
    const char* display = std::getenv("QM_SMOKE_DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no QM_SMOKE_DISPLAY: the test script starts Xvfb for this test";
    setenv("DISPLAY", display, 1);
    // Tests that send synthetic input to the one display take turns.
    const std::string shown = display;
    const int lock = ::open(("/tmp/quillmere-display" + shown.substr(shown.find(':') + 1) + ".lock").c_str(),
                            O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // A watchdog: a dialog that is never dismissed must fail the test, not hang it.
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 600 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            std::fprintf(stderr, "window smoke test: timed out\n");
            std::_Exit(1);
        }
    });
    std::string error;
    ASSERT_TRUE(platform_start({VideoMode::Window, 640, 360, "Quillmere smoke", false, 60}, error)) << error;
    // With a window, the engine's dialogs are the ones in it.
    EXPECT_NE(dynamic_cast<WindowDialogs*>(&dialogs()), nullptr);
    // Keys left down by tests run before this one in the same program would hide the new press.
    input_reset();
    for (int i = 0; i < 10; ++i) platform_pump_frame();
    const std::string win = run("xdotool search --sync --name '^Quillmere smoke$' | head -n 1");
    ASSERT_FALSE(win.empty()) << "the window is not on the display";
    run("xdotool windowfocus --sync " + win + " mousemove --window " + win + " 100 80 click 1 key d");
    bool clicked = false, pressed = false;
    for (int i = 0; i < 120 && !(clicked && pressed); ++i) {
        platform_pump_frame();
        clicked = clicked || mouse_check_button_pressed(mb_left);
        pressed = pressed || keyboard_check_pressed('D');
    }
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(pressed);
    EXPECT_NEAR(window_mouse_get_x(), 100, 1);
    // The boxes are drawn in the window itself: no other window appears, and keys sent to the window answer them.
    // Each dialog is answered from outside once it is up; the key is sent again until the dialog returns.
    const auto answer_with = [&](const std::string& key, const auto& show) {
        std::atomic<bool> answered{false};
        std::thread sender([&] {
            for (int i = 0; i < 50 && !answered; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                if (!answered) run("xdotool key --window " + win + " " + key);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        const auto result = show();
        answered = true;
        sender.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << key << " did not answer";
        return result;
    };
    EXPECT_TRUE(answer_with("Return", [] { show_message("Smoke test message"); return true; }));
    EXPECT_TRUE(answer_with("Escape", [] { show_message("Escape closes a message box too"); return true; }));
    EXPECT_TRUE(answer_with("Return", [] { return show_question("Enter answers yes?"); }));
    EXPECT_FALSE(answer_with("Escape", [] { return show_question("Escape answers no?"); }));
    for (int i = 0; i < 3; ++i) platform_pump_frame();
    platform_stop();
    EXPECT_EQ(dynamic_cast<WindowDialogs*>(&dialogs()), nullptr) << "the window's dialogs outlived the window";
    finished = true;
    watchdog.join();
    ::close(lock);
}
