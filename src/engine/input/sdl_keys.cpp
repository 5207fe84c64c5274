/*
 * Converts an SDL keycode to the platform's virtual-key number, first by arithmetic over keycode
 * ranges that SDL numbers consecutively and then by a switch over single keys.
 */
#include "engine/input/sdl_keys.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace engine::input {

int vk_from_sdl(int k) {
    // Letters map to upper-case codes: SDLK_c gives 'A' + 2, which is 67. Keypad 1 to 9 start one
    // past vk_numpad0, so keypad 5 gives 96 + 1 + 4 = 101, while keypad 0 lies outside that range
    // and is matched in the switch. F3 gives vk_f1 + 2 = 114.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return vk_numpad0 + 1 + (k - SDLK_KP_1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return vk_f1 + (k - SDLK_F1);
    switch (k) {
        case SDLK_KP_0: return vk_numpad0;
        case SDLK_BACKSPACE: return vk_backspace;
        case SDLK_TAB: return vk_tab;
        case SDLK_RETURN:
        // Main and keypad Enter both read as vk_enter, so the two cannot be told apart.
        case SDLK_KP_ENTER: return vk_enter;
        case SDLK_PAUSE: return vk_pause;
        case SDLK_ESCAPE: return vk_escape;
        case SDLK_SPACE: return vk_space;
        case SDLK_PAGEUP: return vk_pageup;
        case SDLK_PAGEDOWN: return vk_pagedown;
        case SDLK_END: return vk_end;
        case SDLK_HOME: return vk_home;
        case SDLK_LEFT: return vk_left;
        case SDLK_UP: return vk_up;
        case SDLK_RIGHT: return vk_right;
        case SDLK_DOWN: return vk_down;
        case SDLK_INSERT: return vk_insert;
        case SDLK_DELETE: return vk_delete;
        case SDLK_KP_MULTIPLY: return vk_multiply;
        case SDLK_KP_PLUS: return vk_add;
        case SDLK_KP_MINUS: return vk_subtract;
        case SDLK_KP_PERIOD: return vk_decimal;
        case SDLK_KP_DIVIDE: return vk_divide;
        case SDLK_LSHIFT: return vk_lshift;
        case SDLK_RSHIFT: return vk_rshift;
        case SDLK_LCTRL: return vk_lcontrol;
        case SDLK_RCTRL: return vk_rcontrol;
        case SDLK_LALT: return vk_lalt;
        case SDLK_RALT: return vk_ralt;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        // Unmapped keys give 0, which is vk_nokey's code.
        default: return 0;
    }
}

}  // namespace engine::input
