/*
 * Turns the words window, offscreen and headless into VideoMode and back, and picks the start-up
 * mode from QUILLMERE_VIDEO, or else from whether a display variable is set.
 */
#include "engine/gfx/video_mode.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::optional<VideoMode> parse_video_mode(std::string_view text) {
    if (text == "window") return VideoMode::Window;
    if (text == "offscreen") return VideoMode::Offscreen;
    if (text == "headless") return VideoMode::Headless;
    return std::nullopt;
}

const char* video_mode_name(VideoMode mode) {
    switch (mode) {
        case VideoMode::Window: return "window";
        case VideoMode::Offscreen: return "offscreen";
        case VideoMode::Headless: return "headless";
    }
    // Reached only for a value outside the enum's three members.
    return "headless";
}

VideoMode choose_video_mode() {
    // An empty value counts as unset; an unknown one is reported and the display check decides.
    if (const char* forced = std::getenv("QUILLMERE_VIDEO"); forced && *forced) {
        if (auto mode = parse_video_mode(forced)) return *mode;
        std::fprintf(stderr, "QUILLMERE_VIDEO=\"%s\" is not one of window, offscreen, headless; choosing by display\n",
                     forced);
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Offscreen is chosen only when QUILLMERE_VIDEO asks for it.
    if ((display && *display) || (wayland && *wayland)) return VideoMode::Window;
    return VideoMode::Headless;
}

}  // namespace engine
