/*
 * Grabs a window's pixels over a fresh display connection and unpacks each pixel into separate
 * red, green and blue values. X errors are silenced meanwhile, so a window that vanished yields an
 * empty image.
 */
#include "window_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace qm::test {

namespace {
// A window that went away while it was read is an empty picture, not the end of the test program (Xlib's own
// handler would exit).
int ignore_error(Display*, XErrorEvent*) { return 0; }
}  // namespace

WindowImage capture_window(const std::string& display, const std::string& window_id) {
    WindowImage image;
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return image;
    const auto previous_handler = XSetErrorHandler(ignore_error);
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
                    // Each channel is masked and shifted right by its mask's trailing zeros. For
                    // example, a red_mask of 0xff0000 shifts by 16 and gives 0..255.
                    image.pixels.push_back({int((v & shot->red_mask) >> __builtin_ctzl(shot->red_mask)),
                                            int((v & shot->green_mask) >> __builtin_ctzl(shot->green_mask)),
                                            int((v & shot->blue_mask) >> __builtin_ctzl(shot->blue_mask))});
                }
            // The image is freed once its pixels are copied.
            XDestroyImage(shot);
        }
    }
    XCloseDisplay(x);
    // The caller's error handler comes back only after the display is closed.
    XSetErrorHandler(previous_handler);
    return image;
}

}  // namespace qm::test
