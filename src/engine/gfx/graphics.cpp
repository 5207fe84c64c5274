/*
 * Keeps one process-wide GraphicsState holding the mode, the SDL window and GL context, the window
 * and GUI sizes, the caption and a present count. graphics_start fills it and, outside headless
 * mode, brings up SDL video, a window and a GL 3.3 core context, then installs a GlRenderer bound
 * to the back buffer. graphics_stop runs the registered stop callbacks, then tears these down in
 * reverse. Size and caption setters record their values in every mode and reach SDL only when a
 * window exists.
 */
#include "engine/gfx/graphics.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/gfx/gl_renderer.h"

namespace engine {
namespace {

struct GraphicsState {
    bool started = false;
    VideoMode mode = VideoMode::Headless;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 1600;
    int height = 900;
    // Any value not above 0 makes the GUI size follow the window's size, so
    // display_set_gui_size(-1, -1) resets it.
    int gui_width = -1;
    int gui_height = -1;
    std::string caption = "Quillmere";
    std::vector<void (*)()> stop_callbacks;
    uint64_t presents = 0;
};

GraphicsState& state() {
    static GraphicsState s;
    return s;
}

}  // namespace

bool graphics_start(const GraphicsConfig& config, std::string& error) {
    auto& s = state();
    // Starting again stops first, so stop callbacks run and the old context goes before a new one
    // is made.
    if (s.started) graphics_stop();
    s.mode = config.mode;
    s.width = config.width;
    s.height = config.height;
    s.caption = config.title;
    // Headless never starts SDL video; its window stays null, which graphics_stop relies on to
    // skip SDL_QuitSubSystem.
    if (config.mode == VideoMode::Headless) {
        s.started = true;
        return true;
    }
    // Name the driver: left to itself SDL may fall back to an invisible window with no display.
    const char* driver = config.mode == VideoMode::Offscreen ? "offscreen" : nullptr;
    if (config.mode == VideoMode::Window) {
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const char* x11 = SDL_getenv("DISPLAY");
        // DISPLAY is preferred over WAYLAND_DISPLAY; with neither set or both empty, x11 is still
        // named.
        driver = (x11 && *x11) ? "x11" : (wayland && *wayland) ? "wayland" : "x11";
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the ") + driver + " video driver: " + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.mode == VideoMode::Window) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
    if (!s.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Each failure from here releases what was made before it, in reverse, and leaves window and
    // context null.
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (config.mode == VideoMode::Window) SDL_GL_SetSwapInterval(0);  // the frame backend paces frames itself
    // An exception from the renderer's constructor becomes the error text and a false return,
    // after the context and window are released.
    try {
        gfx::set_gl_renderer(std::make_unique<gfx::GlRenderer>());
    } catch (const std::exception& e) {
        error = e.what();
        SDL_GL_DeleteContext(s.context);
        SDL_DestroyWindow(s.window);
        s.context = nullptr;
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    gfx::gl_renderer()->bind_target({0, 0, s.width, s.height});
    s.started = true;
    return true;
}

void graphics_stop() {
    auto& s = state();
    if (!s.started) return;
    // Callbacks run while the renderer and context still exist, so they can delete their GL
    // objects; the renderer then goes before its context.
    for (auto cb : s.stop_callbacks) cb();
    gfx::set_gl_renderer(nullptr);
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.context = nullptr;
    s.window = nullptr;
    s.started = false;
    s.mode = VideoMode::Headless;
}

bool graphics_started() { return state().started; }
VideoMode graphics_mode() { return state().mode; }
bool graphics_has_gl() { return gfx::gl_renderer() != nullptr; }

void window_set_size(int width, int height) {
    auto& s = state();
    // Non-positive sizes are ignored; the SDL window itself is resized only in window mode.
    if (width <= 0 || height <= 0) return;
    s.width = width;
    s.height = height;
    if (s.window && s.mode == VideoMode::Window) SDL_SetWindowSize(s.window, width, height);
}

void window_note_resized(int width, int height) {
    auto& s = state();
    s.width = width;
    s.height = height;
}

int window_get_width() { return state().width; }
int window_get_height() { return state().height; }

void window_set_caption(const std::string& caption) {
    auto& s = state();
    s.caption = caption;
    if (s.window) SDL_SetWindowTitle(s.window, caption.c_str());
}
std::string window_get_caption() { return state().caption; }

int display_get_gui_width() { return state().gui_width > 0 ? state().gui_width : state().width; }
int display_get_gui_height() { return state().gui_height > 0 ? state().gui_height : state().height; }
void display_set_gui_size(int width, int height) {
    state().gui_width = width;
    state().gui_height = height;
}

void graphics_present() {
    auto& s = state();
    // The frame's last batch is drawn before the swap so it reaches the shown buffer.
    if (auto* r = gfx::gl_renderer()) r->flush();
    if (s.window && s.mode == VideoMode::Window) SDL_GL_SwapWindow(s.window);
    ++s.presents;
}

uint64_t graphics_present_count() { return state().presents; }

}  // namespace engine

namespace engine::gfx {
void* sdl_window() { return state().window; }
void on_graphics_stop(void (*callback)()) {
    // A callback registered twice is kept once, so callers may register on every enable.
    for (auto cb : state().stop_callbacks)
        if (cb == callback) return;
    state().stop_callbacks.push_back(callback);
}
}  // namespace engine::gfx
