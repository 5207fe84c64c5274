// The input and cursor interface of menus. Each of the five operations is a replaceable callable on the record;
// callers always go through the record, so a concrete controller replaces some or all of them. The defaults
// answer false and ask for nothing, which leaves a menu without mouse and keyboard input.
#pragma once

#include <functional>

#include "menu/menu_types.h"

namespace qm {

struct MenuController {
    // True in the frame in which the action's input went down.
    std::function<bool(MenuInput)> check_pressed = [](MenuInput) { return false; };
    // True in the frames in which a held input of the action repeats.
    std::function<bool(MenuInput)> check_repeated = [](MenuInput) { return false; };
    std::function<bool()> is_mouse_enabled = [] { return false; };
    std::function<bool()> is_keyboard_enabled = [] { return false; };
    // Asks for a cursor for the current frame.
    std::function<void(MenuCursor)> set_cursor = [](MenuCursor) {};
};

}  // namespace qm
