#include "window_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qm::test {

WindowImage capture_window(const std::string& display, const std::string& window_id) {
    WindowImage image;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return image;
    const Window window = std::stoul(window_id, nullptr, 0);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, window, &attributes)) {
        if (XImage* shot = XGetImage(x, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
            image.width = attributes.width;
            image.height = attributes.height;
            image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
            for (int py = 0; py < image.height; ++py)
                for (int px = 0; px < image.width; ++px) {
                    const unsigned long v = XGetPixel(shot, px, py);
                    image.pixels.push_back({int((v & shot->red_mask) >> __builtin_ctzl(shot->red_mask)),
                                            int((v & shot->green_mask) >> __builtin_ctzl(shot->green_mask)),
                                            int((v & shot->blue_mask) >> __builtin_ctzl(shot->blue_mask))});
                }
            XDestroyImage(shot);
        }
    }
    XCloseDisplay(x);
    return image;
}

}  // namespace qm::test
