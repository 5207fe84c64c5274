// A controller for the value entries' tests: mouse and keyboard switched as the test says, the inputs pressed
// or repeated in this frame, and every cursor asked for.
#pragma once

#include <set>
#include <vector>

#include "menu/menu_controller.h"

namespace qm::test {

struct KeyController {
    bool mouse = true;
    bool keyboard = true;
    std::set<MenuInput> pressed;
    std::set<MenuInput> repeated;
    std::vector<MenuCursor> cursors;
    // Every input asked about, in order, pressed or repeated alike.
    std::vector<MenuInput> asked;
    MenuController controller;

    KeyController() {
        controller.is_mouse_enabled = [this] { return mouse; };
        controller.is_keyboard_enabled = [this] { return keyboard; };
        controller.check_pressed = [this](MenuInput input) {
            asked.push_back(input);
            return pressed.count(input) > 0;
        };
        controller.check_repeated = [this](MenuInput input) {
            asked.push_back(input);
            return repeated.count(input) > 0;
        };
        controller.set_cursor = [this](MenuCursor kind) { cursors.push_back(kind); };
    }
    KeyController(const KeyController&) = delete;
    KeyController& operator=(const KeyController&) = delete;
};

}  // namespace qm::test
