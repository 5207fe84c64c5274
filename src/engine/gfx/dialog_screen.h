// What the window shows while dialog boxes are up: the game's last picture, dimmed, with the open boxes over it.
// A box answered before the game draws again leaves no trace: the next one is drawn over the same picture of the
// game, not over a picture of the answered box. A box opened while another is still open is drawn over it, and
// the one below is dimmed with the game, so it looks inactive.
#pragma once

#include <cstdint>

#include "engine/gfx/dialog_box.h"

namespace engine {

// Puts the box on top of the open ones. The first box after the game drew a frame keeps a picture of that frame.
void dialog_screen_open(const DialogBox& box);
// Takes the box off (the box must stay alive while it is open).
void dialog_screen_close(const DialogBox& box);
// Draws the picture of the game and the open boxes into the window's back buffer, at the window's size; `caret`
// shows the top box's text caret.
void dialog_screen_draw(bool caret);

}  // namespace engine
