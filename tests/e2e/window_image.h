// What a window shows, read back from the X server as the person would see it. Kept apart from the tests: the X11
// headers define names that clash with the test framework's.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace qm::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct WindowImage {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row from the top-left corner

    bool empty() const { return pixels.empty(); }
    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The window's content; empty when the display or the window cannot be read.
WindowImage capture_window(const std::string& display, const std::string& window_id);

}  // namespace qm::test
