// Keyboard and mouse, latched once per frame before Begin Step and constant through the frame (except for
// keyboard_clear and mouse_clear). Events since the last latch decide the frame's edges, so a press and a
// release inside one frame both register (pressed and released true, held false). Key codes are the
// platform's virtual-key numbers (letters are their upper-case codes, digits 48-57, keypad 96-105).
#pragma once

namespace engine {

constexpr int vk_nokey = 0;
constexpr int vk_anykey = 1;
constexpr int vk_backspace = 8;
constexpr int vk_tab = 9;
constexpr int vk_enter = 13;
constexpr int vk_shift = 16;
constexpr int vk_control = 17;
constexpr int vk_alt = 18;
constexpr int vk_pause = 19;
constexpr int vk_escape = 27;
constexpr int vk_space = 32;
constexpr int vk_pageup = 33;
constexpr int vk_pagedown = 34;
constexpr int vk_end = 35;
constexpr int vk_home = 36;
constexpr int vk_left = 37;
constexpr int vk_up = 38;
constexpr int vk_right = 39;
constexpr int vk_down = 40;
constexpr int vk_insert = 45;
constexpr int vk_delete = 46;
constexpr int vk_numpad0 = 96;
constexpr int vk_multiply = 106;
constexpr int vk_add = 107;
constexpr int vk_subtract = 109;
constexpr int vk_decimal = 110;
constexpr int vk_divide = 111;
constexpr int vk_f1 = 112;
constexpr int vk_lshift = 160;
constexpr int vk_rshift = 161;
constexpr int vk_lcontrol = 162;
constexpr int vk_rcontrol = 163;
constexpr int vk_lalt = 164;
constexpr int vk_ralt = 165;

constexpr int mb_any = -1;
constexpr int mb_none = 0;
constexpr int mb_left = 1;
constexpr int mb_right = 2;
constexpr int mb_middle = 3;

bool keyboard_check(int key);
bool keyboard_check_pressed(int key);
bool keyboard_check_released(int key);
// The key reads as neither held, pressed nor released for the rest of the frame.
void keyboard_clear(int key);
int keyboard_lastkey();

bool mouse_check_button(int button);
bool mouse_check_button_pressed(int button);
bool mouse_check_button_released(int button);
void mouse_clear(int button);
// Whether the wheel turned up / down in this frame (several notches count once).
bool mouse_wheel_up();
bool mouse_wheel_down();
// Room coordinates through view 0's camera.
double mouse_x();
double mouse_y();
// GUI coordinates of device 0.
double device_mouse_x_to_gui(int device);
double device_mouse_y_to_gui(int device);
// Window (client area) coordinates.
double window_mouse_get_x();
double window_mouse_get_y();

// Feeding: the window backend sends its events here, and tests send theirs frame by frame.
void input_key_event(int key, bool down);
void input_mouse_button_event(int button, bool down);
void input_mouse_move(double window_x, double window_y);
void input_mouse_wheel(int notches);  // positive: up
// Takes the events since the last latch as this frame's input.
void input_latch();
// Forgets every key and button (focus lost, tests).
void input_reset();

}  // namespace engine
