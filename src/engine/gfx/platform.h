// Starts and stops the visible and audible side as one: graphics in the chosen mode, the assets, audio, the
// frame loop's hooks (default drawing, layer backgrounds, tilemaps and effects, sprite animation) and the
// window backend that polls events, latches input, draws and paces frames. In the window mode the in-window
// dialogs answer the engine's dialog functions until platform_stop.
#pragma once

#include <string>

#include "engine/gfx/video_mode.h"

namespace engine {

struct PlatformOptions {
    VideoMode mode = VideoMode::Headless;
    int width = 1600;
    int height = 900;
    std::string title = "Quillmere";
    // Open a sound device (window mode only; the other modes never do).
    bool audio = true;
    // Frames per second the window backend paces to (window mode).
    double fps = 60;
};

// False with the reason in `error` when the mode cannot start or the assets cannot be loaded.
bool platform_start(const PlatformOptions& options, std::string& error);
void platform_stop();
// One frame of the window backend alone: events and input latched, an empty world and GUI drawn, paced. False
// when the window was closed. For tools and tests that have no frame loop of their own.
bool platform_pump_frame();

}  // namespace engine
