// How the program shows itself: a real window, an invisible GL context (render tests, screenshots) or no
// graphics at all (batch runs, CI). Chosen once at start-up.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class VideoMode { Window, Offscreen, Headless };

// QUILLMERE_VIDEO=window|offscreen|headless decides; without it, a window when a display is reachable
// (DISPLAY or WAYLAND_DISPLAY set), otherwise headless.
VideoMode choose_video_mode();
std::optional<VideoMode> parse_video_mode(std::string_view text);
const char* video_mode_name(VideoMode mode);

}  // namespace engine
