/*
 * Sends a window a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW over its own display
 * connection, and reports only whether the display opened.
 */
#include "window_close_request.h"

#include <X11/Xlib.h>

namespace qm::test {

bool ask_window_to_close(const std::string& display, const std::string& window_id) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    // Base 0 accepts hex ids such as "0x3a00007".
    event.xclient.window = std::stoul(window_id, nullptr, 0);
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    // Flushing before closing sends the queued event out.
    XFlush(x);
    XCloseDisplay(x);
    return true;
}

}  // namespace qm::test
