// Start and stop of the visible side: the SDL window and GL context (window mode), an invisible GL context
// (offscreen mode) or nothing at all (headless). The window's and GUI's sizes are kept in every mode, so
// layout code reads the same numbers headless.
#pragma once

#include <cstdint>
#include <string>

#include "engine/gfx/video_mode.h"

namespace engine {

struct GraphicsConfig {
    VideoMode mode = VideoMode::Headless;
    int width = 1600;
    int height = 900;
    std::string title = "Quillmere";
};

// Starts the mode. On failure returns false and says why in `error`; the caller decides whether to fall back.
bool graphics_start(const GraphicsConfig& config, std::string& error);
// Frees every GL resource (surfaces, sprite textures, fonts' glyph pages) and closes the window.
void graphics_stop();
bool graphics_started();
VideoMode graphics_mode();
// True when drawing reaches pixels (window or offscreen).
bool graphics_has_gl();

void window_set_size(int width, int height);
int window_get_width();
int window_get_height();
void window_set_caption(const std::string& caption);
std::string window_get_caption();
// Called by the window backend when the user resizes the window.
void window_note_resized(int width, int height);

// The GUI layer's size: the window's client size unless set explicitly (display_set_gui_size(-1, -1) resets).
int display_get_gui_width();
int display_get_gui_height();
void display_set_gui_size(int width, int height);

// Shows the back buffer (window mode); nothing in the other modes.
void graphics_present();
// How many frames graphics_present has ended, in every mode.
uint64_t graphics_present_count();

}  // namespace engine

namespace engine::gfx {
// The SDL window behind the window and offscreen modes (an SDL_Window*), or nullptr.
void* sdl_window();
// Functions that must run when the GL context goes away (free textures held by other modules).
void on_graphics_stop(void (*callback)());
}  // namespace engine::gfx
