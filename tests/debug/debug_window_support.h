// Debug-window tests: a fresh data area, the window objects, a GUI of 800 by 600, frames driven by synthetic
// mouse input, console lines captured, and an owner object that opens a window with saved state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../startup/startup_test_support.h"
#include "debug/debug_window_api.h"
#include "debug/obj_dbw_window.h"
#include "debug/obj_dbw_window_manager.h"
#include "engine/console.h"
#include "engine/frame_loop.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"

namespace qm::test {

// An owner of a debug window: makes its window in Create and keeps its state in "debug/<object name>.ini".
class WindowOwner : public engine::Instance {
public:
    std::shared_ptr<obj_dbw_window> window;
    void on_create() override {
        window = create_window();
        window->initialize(100, 50, 500, 350, [](obj_dbw_window&) {});
        load_and_save_debug_window_state_in_file(*window, *this, ini_name(object_index()));
    }
    static std::string ini_name(engine::ObjectIndex object) {
        return "debug/" + engine::object_get_name(object) + ".ini";
    }
};

class DebugWindows : public ::testing::Test {
protected:
    // Two objects stand in for owner objects; their own classes are put back afterwards.
    static constexpr engine::ObjectIndex kOwnerA = engine::obj::obj_watermark;
    static constexpr engine::ObjectIndex kOwnerB = engine::obj::obj_main_hud;
    static constexpr int kGuiW = 800, kGuiH = 600;

    void SetUp() override {
        register_debug_window_objects();
        old_a_ = engine::object_register<WindowOwner>(kOwnerA);
        old_b_ = engine::object_register<WindowOwner>(kOwnerB);
        register_debug_window_owner(kOwnerA);
        register_debug_window_owner(kOwnerB);
        engine::display_set_gui_size(kGuiW, kGuiH);
        engine::input_reset();
        engine::input_mouse_move(-1000, -1000);
        engine::input_latch();
        listener_ = engine::console_add_listener([this](std::string_view line) { lines_.emplace_back(line); });
        engine::console_set_echo(false);
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::console_set_echo(true);
        engine::console_remove_listener(listener_);
        engine::object_set_factory(kOwnerA, old_a_);
        engine::object_set_factory(kOwnerB, old_b_);
        engine::input_reset();
        engine::display_set_gui_size(-1, -1);
    }

    // One frame with the pointer at a GUI position; the left button goes down and/or up in it as asked.
    void frame(double x, double y, bool press = false, bool release = false, int wheel = 0) {
        const double ww = engine::window_get_width(), wh = engine::window_get_height();
        engine::input_mouse_move(ww > 0 ? x * ww / kGuiW : x, wh > 0 ? y * wh / kGuiH : y);
        if (press) engine::input_mouse_button_event(engine::mb_left, true);
        if (release) engine::input_mouse_button_event(engine::mb_left, false);
        if (wheel != 0) engine::input_mouse_wheel(wheel);
        engine::input_latch();
        engine::run_frame();
    }

    std::shared_ptr<obj_dbw_window> make_window(double x1, double y1, double x2, double y2) {
        auto w = create_window();
        w->initialize(x1, y1, x2, y2, [](obj_dbw_window&) {});
        return w;
    }

    std::vector<engine::InstanceId> order() const { return *get_window_manager()->window_list; }

    bool logged(const std::string& part) const {
        for (const std::string& line : lines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    TempDataDirs dirs_;
    std::vector<std::string> lines_;

private:
    engine::ObjectFactory old_a_, old_b_;
    int listener_ = -1;
};

}  // namespace qm::test
