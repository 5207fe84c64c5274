// Window smoke test: a real window under the test script's Xvfb (QM_SMOKE_DISPLAY); a synthetic click and key
// press reach the input layer, and a message box is shown through the engine's dialogs and dismissed. Skipped
// without that display.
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

TEST(WindowSmoke, ClickAndKeyReachInputAndAMessageBoxIsDismissed) {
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
    // Dismiss the message box from outside once it is up: the other top-level window with our caption.
    const unsigned long main_id = std::stoul(win);
    std::atomic<bool> box_found{false};
    std::thread dismiss([main_id, &box_found] {
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::string ids = run("xwininfo -root -children | grep '\"Quillmere smoke\"' | awk '{print $1}'");
            std::size_t pos = 0;
            while (pos < ids.size()) {
                const std::size_t end = std::min(ids.find('\n', pos), ids.size());
                const std::string id = ids.substr(pos, end - pos);
                pos = end + 1;
                if (id.empty() || std::stoul(id, nullptr, 16) == main_id) continue;
                box_found = true;
                run("xdotool windowfocus --sync " + id + " key Return");
                return;
            }
        }
    });
    const auto start = std::chrono::steady_clock::now();
    show_message("Smoke test message");
    dismiss.join();
    EXPECT_TRUE(box_found) << "no message box appeared";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    for (int i = 0; i < 3; ++i) platform_pump_frame();
    platform_stop();
    EXPECT_EQ(dynamic_cast<WindowDialogs*>(&dialogs()), nullptr) << "the window's dialogs outlived the window";
    finished = true;
    watchdog.join();
    ::close(lock);
}
