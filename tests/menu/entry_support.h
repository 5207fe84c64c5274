// Shared set-up of the entry type tests: a headless context with the game's assets and fonts, the common
// styling in the menu font, input fed frame by frame, a controller whose answers and cursor requests the test
// sees, and the sounds and drawing calls made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_entry.h"
#include "startup/fonts.h"
#include "startup/game_configurations.h"

namespace qm::test {

// Answers as its fields say and keeps every cursor asked for.
struct TestController {
    bool mouse = true;
    bool keyboard = false;
    bool confirm = false;
    std::vector<MenuCursor> cursors;
    MenuController controller;

    TestController() {
        controller.is_mouse_enabled = [this] { return mouse; };
        controller.is_keyboard_enabled = [this] { return keyboard; };
        controller.check_pressed = [this](MenuInput input) { return input == MENU_INPUT_CONFIRM && confirm; };
        controller.set_cursor = [this](MenuCursor kind) { cursors.push_back(kind); };
    }
    TestController(const TestController&) = delete;
    TestController& operator=(const TestController&) = delete;
};

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Headless, 640, 480, "entries"}, error)) << error;
        ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        if (FontJosefinSans.empty()) initialize_fonts();
        if (!CommonMenuStyle) initialize_common_menu_configurations();
        CommonMenuStyle->font_name = FontJosefinSans;
        engine::input_reset();
        engine::input_latch();
        engine::audio_record_start();
        engine::audio_record_take();
    }
    void TearDown() override {
        engine::audio_record_stop();
        engine::draw_record_stop();
        engine::input_reset();
        Configs.reset();
        engine::graphics_stop();
    }

    // One frame's input: the events, then the latch that makes them this frame's.
    static void left_down() { frame([] { engine::input_mouse_button_event(engine::mb_left, true); }); }
    static void left_up() { frame([] { engine::input_mouse_button_event(engine::mb_left, false); }); }
    // A quick click: the press and the release both land in this frame.
    static void left_click() {
        frame([] {
            engine::input_mouse_button_event(engine::mb_left, true);
            engine::input_mouse_button_event(engine::mb_left, false);
        });
    }
    static void key_press(int key) {
        frame([key] {
            engine::input_key_event(key, true);
            engine::input_key_event(key, false);
        });
    }
    // A frame with no new events: held buttons stay held, edges are gone.
    static void idle() { frame([] {}); }
    template <class Events>
    static void frame(Events events) {
        events();
        engine::input_latch();
    }

    // The sound indices played since the last call.
    static std::vector<int> sounds() {
        std::vector<int> out;
        for (const auto& r : engine::audio_record_take())
            if (r.call == "play") out.push_back(r.target);
        return out;
    }

    // A configuration with the two drawing flags of the entry types.
    static void set_config(bool triangle, bool prompts) {
        auto config = std::make_shared<GameConfigurations>();
        config->trait_menu_slider_is_triangle = triangle;
        config->show_keyboard_prompts = prompts;
        Configs = config;
    }

    // Renders through `draw` and returns the calls made, by name when one is given.
    template <class Draw>
    static std::vector<engine::DrawRecord> drawn(Draw draw, const std::string& call = "") {
        engine::draw_record_start();
        engine::draw_record_take();
        draw();
        std::vector<engine::DrawRecord> out;
        for (auto& r : engine::draw_record_take())
            if (call.empty() || r.call == call) out.push_back(std::move(r));
        engine::draw_record_stop();
        return out;
    }
};

}  // namespace qm::test
