/*
 * Records keyboard and mouse events as they arrive and turns them into a per-frame view at each
 * input_latch. Each key and button is an Edge: live and the went flags follow events, while held,
 * pressed and released are copied from them at the latch and are what every query reads. The mouse
 * position is stored in window coordinates and scaled to GUI or room coordinates on demand, and
 * wheel notches add up until the latch.
 */
#include "engine/input/input.h"

#include <array>

#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"

namespace engine {
namespace {

constexpr int kKeys = 256;
constexpr int kButtons = 6;

struct Edge {
    bool live = false;       // current physical state
    bool went_down = false;  // since the last latch
    bool went_up = false;
    bool held = false;  // this frame's view
    bool pressed = false;
    bool released = false;
};

struct InputState {
    std::array<Edge, kKeys> keys{};
    std::array<Edge, kButtons> buttons{};
    int wheel_pending = 0;
    bool wheel_up = false, wheel_down = false;
    double mx = 0, my = 0;
    int last_key = 0;
};

InputState& in() {
    static InputState s;
    return s;
}

// Clears the edge flags after copying them, so each transition is reported in exactly one frame.
void latch(Edge& e) {
    e.held = e.live;
    e.pressed = e.went_down;
    e.released = e.went_up;
    e.went_down = e.went_up = false;
}

// Only a change of state sets an edge flag, so a repeated down event while held is no new press. A
// press then release before one latch leaves both flags set and live false, which latch turns into
// pressed and released true with held false.
void event(Edge& e, bool down) {
    if (down && !e.live) e.went_down = true;
    if (!down && e.live) e.went_up = true;
    e.live = down;
}

Edge* key(int k) { return k >= 0 && k < kKeys ? &in().keys[k] : nullptr; }

// vk_anykey and vk_nokey look at every key; the generic modifiers follow either side.
template <typename Field>
bool key_query(int k, Field field) {
    // Scans start at 2 so the codes of vk_nokey and vk_anykey themselves are never counted; the
    // generic modifier entries are included.
    if (k == vk_anykey) {
        for (int i = 2; i < kKeys; ++i)
            if (in().keys[i].*field) return true;
        return false;
    }
    if (k == vk_nokey) {
        for (int i = 2; i < kKeys; ++i)
            if (in().keys[i].*field) return false;
        return true;
    }
    Edge* e = key(k);
    return e && e->*field;
}

template <typename Field>
bool button_query(int b, Field field) {
    // Index 0 is mb_none's code and never receives events, so scans start at 1; a button outside 1
    // to 5 reads false.
    if (b == mb_any) {
        for (int i = 1; i < kButtons; ++i)
            if (in().buttons[i].*field) return true;
        return false;
    }
    if (b == mb_none) {
        for (int i = 1; i < kButtons; ++i)
            if (in().buttons[i].*field) return false;
        return true;
    }
    return b > 0 && b < kButtons && in().buttons[b].*field;
}

}  // namespace

bool keyboard_check(int k) { return key_query(k, &Edge::held); }
bool keyboard_check_pressed(int k) { return key_query(k, &Edge::pressed); }
bool keyboard_check_released(int k) { return key_query(k, &Edge::released); }
void keyboard_clear(int k) {
    if (Edge* e = key(k)) e->held = e->pressed = e->released = false;
}
int keyboard_lastkey() { return in().last_key; }

bool mouse_check_button(int b) { return button_query(b, &Edge::held); }
bool mouse_check_button_pressed(int b) { return button_query(b, &Edge::pressed); }
bool mouse_check_button_released(int b) { return button_query(b, &Edge::released); }
void mouse_clear(int b) {
    if (b > 0 && b < kButtons) {
        Edge& e = in().buttons[b];
        e.held = e.pressed = e.released = false;
    }
}
bool mouse_wheel_up() { return in().wheel_up; }
bool mouse_wheel_down() { return in().wheel_down; }

double window_mouse_get_x() { return in().mx; }
double window_mouse_get_y() { return in().my; }

double device_mouse_x_to_gui(int device) {
    const int w = window_get_width();
    // A mx of 100 in a 640-wide window with a 1280-wide GUI gives 200. A window width of zero or
    // less returns the raw value instead of dividing by it.
    return w > 0 ? in().mx * display_get_gui_width() / w : in().mx;
}
double device_mouse_y_to_gui(int device) {
    const int h = window_get_height();
    return h > 0 ? in().my * display_get_gui_height() / h : in().my;
}

double mouse_x() {
    // Scales window pixels to view 0's camera size and adds its position: a 640-wide window, a
    // 320-wide view at x 100 and mx 320 give 100 + 320 * 320 / 640 = 260.
    const Camera v = view_get_camera_rect(0, window_get_width(), window_get_height());
    const int w = window_get_width();
    return v.x + (w > 0 ? in().mx * v.width / w : in().mx);
}
double mouse_y() {
    const Camera v = view_get_camera_rect(0, window_get_width(), window_get_height());
    const int h = window_get_height();
    return v.y + (h > 0 ? in().my * v.height / h : in().my);
}

void input_key_event(int k, bool down) {
    Edge* e = key(k);
    // Codes outside 0 to 255 are dropped before any state changes, last_key included.
    if (!e) return;
    event(*e, down);
    if (down) in().last_key = k;
    // The generic modifier codes follow the sided keys.
    auto generic = [&](int g, int left, int right) {
        // The generic code's state is the OR of both sides, recomputed on each sided event; with
        // both shifts down, releasing left shift leaves vk_shift live, so it gets no release edge.
        if (k == left || k == right) event(in().keys[g], in().keys[left].live || in().keys[right].live);
    };
    generic(vk_shift, vk_lshift, vk_rshift);
    generic(vk_control, vk_lcontrol, vk_rcontrol);
    generic(vk_alt, vk_lalt, vk_ralt);
}

void input_mouse_button_event(int b, bool down) {
    if (b > 0 && b < kButtons) event(in().buttons[b], down);
}

void input_mouse_move(double x, double y) {
    in().mx = x;
    in().my = y;
}

void input_mouse_wheel(int notches) { in().wheel_pending += notches; }

void input_latch() {
    auto& s = in();
    for (auto& e : s.keys) latch(e);
    for (auto& e : s.buttons) latch(e);
    // Only the sign of the net count matters: +3 gives wheel_up alone, and +2 then -2 in one frame
    // gives neither.
    s.wheel_up = s.wheel_pending > 0;
    s.wheel_down = s.wheel_pending < 0;
    s.wheel_pending = 0;
}

void input_reset() {
    // Everything but the pointer position, including pending edges, wheel notches and last_key,
    // returns to its default.
    const double x = in().mx, y = in().my;
    in() = InputState{};
    in().mx = x;
    in().my = y;
}

}  // namespace engine
