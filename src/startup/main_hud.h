// The volume button: a speaker icon in the bottom-right corner of the GUI that mutes and unmutes all sound
// (the master gain) with a click, on every screen.
#pragma once

#include <functional>

#include "engine/instance.h"

namespace qm {

inline constexpr int spr_sound_on = 25;
inline constexpr int spr_sound_off = 43;
inline constexpr double kVolumeButtonMargin = 30;

// Asks for the window's cursor for this frame. The presentation part of the program points this at its cursor
// object; until then the engine's cursor is set directly.
extern std::function<void(int cursor)> volume_button_cursor_set;

class obj_main_hud : public engine::Instance {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;

    double volume_x1 = 0, volume_y1 = 0, volume_x2 = 0, volume_y2 = 0;
    bool volume_hovered = false;
};

}  // namespace qm
