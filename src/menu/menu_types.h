// The integer codes that menus, sections, entries and controllers exchange.
#pragma once

namespace qm {

// What a menu, section or entry step (and an entry's callback or setter) asks of its host.
using MenuResult = int;
inline constexpr MenuResult MENU_RESULT_NONE = 0;
inline constexpr MenuResult MENU_RESULT_BACK = 1;
inline constexpr MenuResult MENU_RESULT_CLOSE = 2;
inline constexpr MenuResult MENU_RESULT_OPEN_SUB_MENU = 3;
// An entry keeps the input to itself (a dragged slider handle, an open dropdown).
inline constexpr MenuResult MENU_RESULT_CAPTURED = 5;

// The input actions a controller is asked about.
using MenuInput = int;
inline constexpr MenuInput MENU_INPUT_CONFIRM = 0;
inline constexpr MenuInput MENU_INPUT_BACK = 1;
inline constexpr MenuInput MENU_INPUT_LEFT = 2;
inline constexpr MenuInput MENU_INPUT_UP = 3;
inline constexpr MenuInput MENU_INPUT_RIGHT = 4;
inline constexpr MenuInput MENU_INPUT_DOWN = 5;

// The mouse cursors a controller is asked for.
using MenuCursor = int;
inline constexpr MenuCursor MENU_CURSOR_POINTER = 0;
inline constexpr MenuCursor MENU_CURSOR_DRAG = 1;

}  // namespace qm
