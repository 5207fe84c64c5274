// Shared set-up of the game menus' tests: a 1600 by 900 GUI without a window, the objects registered, the
// common menu controller, a configuration the test may change, and helpers to feed the mouse and run Steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_entry.h"
#include "menus/game_menu_objects.h"
#include "presentation/obj_cursor.h"
#include "startup/game_configurations.h"

namespace qm::test {

// A line of fixed height that returns `result` while it is the active entry and counts the Steps in which it
// was active with the mouse over it (hits).
class ProbeLine : public MenuEntryDefinition {
public:
    explicit ProbeLine(double height = 40) : height(height) {}
    double height;
    MenuResult result = MENU_RESULT_NONE;
    int active_steps = 0;
    int hits = 0;
    std::function<void()> on_active_step;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry&, MenuController&, double mouse_x, double mouse_y, bool is_active, double x1,
                             double y1, double x2) override {
        if (!is_active) return MENU_RESULT_NONE;
        ++active_steps;
        if (mouse_x >= x1 && mouse_x < x2 && mouse_y >= y1 && mouse_y < y1 + height) ++hits;
        if (on_active_step) on_active_step();
        return result;
    }
    double _get_height_virtual(MenuEntry&, double) override { return height; }
};

class GameMenusTest : public ::testing::Test {
protected:
    static constexpr int kInfoIcon = 12;

    void SetUp() override {
        engine::window_set_size(1600, 900);
        engine::display_set_gui_size(1600, 900);
        if (!CommonMenuController) initialize_common_menu_configurations();
        register_game_menu_objects();
        engine::object_register<obj_cursor>(engine::obj::obj_cursor);  // the info icon asks for the hand
        // The info icon's size places its rectangle; the tests need only the size.
        if (!engine::sprite_exists(kInfoIcon)) {
            engine::SpriteDef icon;
            icon.name = "spr_info_icon";
            icon.width = icon.height = 32;
            icon.pixels.assign(32 * 32 * 4, 255);
            engine::sprite_register(kInfoIcon, icon);
        }
        saved_configs_ = Configs;
        config = std::make_shared<GameConfigurations>();
        Configs = config;
        engine::input_reset();
        engine::input_latch();
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        engine::input_reset();
        engine::input_latch();
        Configs = saved_configs_;
    }

    // The mouse at a GUI point for the next Steps; a click is a press and a release within the frame.
    static void mouse_at(double gui_x, double gui_y, bool click = false) {
        engine::input_mouse_move(gui_x * engine::window_get_width() / engine::display_get_gui_width(),
                                 gui_y * engine::window_get_height() / engine::display_get_gui_height());
        if (click) {
            engine::input_mouse_button_event(engine::mb_left, true);
            engine::input_mouse_button_event(engine::mb_left, false);
        }
        engine::input_latch();
    }

    std::shared_ptr<GameConfigurations> config;

private:
    std::shared_ptr<const GameConfigurations> saved_configs_;
};

}  // namespace qm::test
