/*
 * Fills the two shared menu globals once. The controller's callbacks read the arrow keys, space
 * and escape as fresh presses and never report a held key as repeated. They switch the cursor on
 * pointer and drag requests. The styling is a single dark grey with the menu font.
 */
#include "menu/common_menu_configurations.h"

#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "presentation/obj_cursor.h"
#include "startup/fonts.h"
#include "startup/run_once.h"

namespace qm {

std::shared_ptr<MenuController> CommonMenuController;
std::shared_ptr<MenuStyling> CommonMenuStyle;

namespace {

bool called = false;

// Reads only presses made in this frame, so holding a key acts once.
bool common_check_pressed(MenuInput action) {
    switch (action) {
        case MENU_INPUT_CONFIRM: return engine::keyboard_check_pressed(engine::vk_space);
        case MENU_INPUT_BACK: return engine::keyboard_check_pressed(engine::vk_escape);
        case MENU_INPUT_LEFT: return engine::keyboard_check_pressed(engine::vk_left);
        case MENU_INPUT_UP: return engine::keyboard_check_pressed(engine::vk_up);
        case MENU_INPUT_RIGHT: return engine::keyboard_check_pressed(engine::vk_right);
        case MENU_INPUT_DOWN: return engine::keyboard_check_pressed(engine::vk_down);
        // Any other action reads as not pressed.
        default: return false;
    }
}

// Through the cursor object, so a cursor asked for over an entry goes back to the default in the first frame in
// which no entry asks for it.
void common_set_cursor(MenuCursor kind) {
    // Any other kind sets nothing, so the cursor object's reset to the default applies.
    if (kind == MENU_CURSOR_POINTER) cursor_set(engine::cr_handpoint);
    else if (kind == MENU_CURSOR_DRAG) cursor_set(engine::cr_drag);
}

}  // namespace

void initialize_common_menu_configurations() {
    // The guard marks `called` on the first call.
    run_once_guard(called);
    auto controller = std::make_shared<MenuController>();
    controller->check_pressed = common_check_pressed;
    // No action ever repeats while held.
    controller->check_repeated = [](MenuInput) { return false; };
    controller->is_mouse_enabled = [] { return true; };
    controller->is_keyboard_enabled = [] { return false; };
    controller->set_cursor = common_set_cursor;
    CommonMenuController = std::move(controller);
    constexpr int dark = 0x222222;
    // The same grey is passed for all five colour arguments.
    CommonMenuStyle = std::make_shared<MenuStyling>(dark, dark, dark, dark, dark, FontJosefinSans);
}

}  // namespace qm
