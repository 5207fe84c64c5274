// Surfaces (off-screen render targets), the stack of draw targets, the application surface and the frame's
// render phases. Surfaces are numbered handles because game code keeps them and tests them with
// surface_exists: they may be lost (the context went away, or a test says so) and must then be made again.
// Headless, surfaces are kept as sizes only, so code that manages them behaves the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Returns -1 when the size is not positive or the GPU refuses.
int surface_create(int width, int height);
bool surface_exists(int surface);
void surface_free(int surface);
void surface_resize(int surface, int width, int height);
int surface_get_width(int surface);
int surface_get_height(int surface);
int surface_get_texture(int surface);

// Pushes a draw target; false when the surface does not exist.
bool surface_set_target(int surface);
// Pops one; false when nothing was pushed.
bool surface_reset_target();
// The surface drawn to now: the pushed one, else the application surface in the world's draw phases, else
// -1 (the window's back buffer, in the GUI phases).
int surface_get_target();

// The surface the world is drawn into; resized to the window at each frame.
int application_surface();
// Off by default: the world is then drawn straight into the window's back buffer and the application surface
// holds no picture. On, the world is drawn into the application surface, which is then copied to the window
// (for code that reads the world's picture apart from what the GUI draws over it).
void application_surface_enable(bool enabled);
bool application_surface_is_enabled();

// Marks a surface lost, as when the GL context is lost: it no longer exists and its handle is dead.
void surface_lose(int surface);
void surface_lose_all();

// PNG of a surface / of the back buffer as the frame left it. False (with a message on stderr) on failure.
bool surface_save(int surface, const std::string& path);
bool screen_save(const std::string& path);
// Pixels (RGBA, top row first) of the back buffer; empty without GL.
std::vector<uint8_t> screen_read_pixels();

// Frame phases, called by the frame backend: the world's draw events draw into the application surface (or
// straight into the window, see application_surface_enable) through view 0's camera; the GUI events draw over the window in GUI coordinates.
void render_begin_world();
void render_begin_gui();
void render_end_frame();

}  // namespace engine

namespace engine::gfx {
std::vector<uint8_t> surface_read_pixels(int surface, int x, int y, int width, int height);
unsigned surface_gl_texture(int surface);
// Rebinds the current draw target with its projection (after a temporary change of target).
void rebind_current_target();
// Pushes a surface as the draw target showing the rectangle (x, y, width, height) of the coordinates in use.
bool push_target_with_projection(int surface, double x, double y, double width, double height);
// Projection of the world phase (the application surface's base target), room coordinates.
void set_world_projection(double x, double y, double width, double height);
}  // namespace engine::gfx
