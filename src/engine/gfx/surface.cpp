/*
 * Keeps a map of numbered surfaces, each a size plus a GL render target, and a stack of pushed
 * draw targets whose top, together with the frame phase, decides what bind_top binds and which
 * projection it sets. Handle 0 is the application surface, which ensure_application_surface makes
 * or resizes to the window; handles from surface_create count up from 1 and are never reused.
 * render_begin_world, render_begin_gui and render_end_frame run in that order each frame: they
 * empty the stack, set the phase and choose whether the world goes into the application surface or
 * straight to the back buffer. GL targets are made lazily by ensure_target and released by
 * release_all_targets when graphics stop, so headless runs keep sizes only.
 */
#include "engine/gfx/surface.h"
#include "engine/gfx/surface_limits.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <map>

#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/gpu_timing.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/sprite.h"
#include "engine/layer.h"

namespace engine {
namespace {

// The target stays empty (fbo 0) until ensure_target makes it, and is emptied again when the
// surface is lost.
struct Surface {
    int width = 0;
    int height = 0;
    gfx::RenderTarget target;
};

// World lasts from render_begin_world to render_begin_gui and Gui until render_end_frame; the
// phase decides what an empty stack draws to.
enum class Phase { None, World, Gui };

struct SurfaceState {
    std::map<int, Surface> surfaces;
    int next_id = 1;  // 0 is the application surface
    // x, y, w and h are read only when own_projection is true.
    struct Pushed {
        int surface;
        bool own_projection;  // false: the surface shows (0, 0, width, height)
        double x, y, w, h;
    };
    std::vector<Pushed> stack;
    Phase phase = Phase::None;
    // Whether the world is drawn into the application surface and then copied to the window, or (the default,
    // one full-window copy less a frame) straight into the window's back buffer.
    bool application_surface_enabled = false;
    // Copied from !application_surface_enabled in render_begin_world, so switching the application
    // surface mid-frame takes effect only at the next frame.
    bool world_direct = false;  // this frame's choice
    // View 0's camera rectangle, or what set_world_projection gave; used as the projection only
    // while the stack is empty in the world phase.
    double world_x = 0, world_y = 0, world_w = 0, world_h = 0;
};

SurfaceState& st() {
    static SurfaceState s;
    return s;
}

// Either way the entries and their sizes stay in the map, so ensure_target can make their targets
// again when graphics come back.
void release_all_targets() {
    auto* r = gfx::gl_renderer();
    for (auto& [id, s] : st().surfaces)
        if (r) r->target_destroy(s.target);
        else s.target = {};
}

// Makes the GL side of a surface when it has none (first use, or after graphics restarted).
bool ensure_target(Surface& s) {
    auto* r = gfx::gl_renderer();
    // Headless counts as success, so surfaces can exist as sizes only.
    if (!r) return true;
    if (s.target.fbo) return true;
    // An fbo of 0 means the renderer could not make the target; surface_create then returns -1.
    s.target = r->target_create(s.width, s.height);
    return s.target.fbo != 0;
}

Surface* find(int id) {
    auto it = st().surfaces.find(id);
    return it == st().surfaces.end() ? nullptr : &it->second;
}

void bind_top() {
    auto* r = gfx::gl_renderer();
    if (!r) return;
    auto& s = st();
    // With an empty stack the world phase draws to the application surface (0) and any other phase
    // to the window (-1); after surface_set_target(3), top is 3.
    const int top = s.stack.empty() ? (s.phase == Phase::World ? 0 : -1) : s.stack.back().surface;
    // Drawn straight to the window, the application surface stands for the back buffer.
    const bool world_on_screen = top == 0 && s.world_direct;
    // A surface whose target cannot be made falls back to the window, like -1.
    Surface* surf = top >= 0 && !world_on_screen ? find(top) : nullptr;
    const bool on_surface = surf && ensure_target(*surf);
    if (on_surface) r->bind_target(surf->target);
    else r->bind_target({0, 0, window_get_width(), window_get_height()});
    // The window outside the world (GUI phase, or a surface that failed) is drawn in GUI
    // coordinates.
    if (!on_surface && !world_on_screen) {
        r->set_projection(0, 0, display_get_gui_width(), display_get_gui_height());
        return;
    }
    // A pushed surface without own_projection gets no set_projection call here.
    if (s.stack.empty() && s.phase == Phase::World) r->set_projection(s.world_x, s.world_y, s.world_w, s.world_h);
    if (!s.stack.empty() && s.stack.back().own_projection) {
        const auto& p = s.stack.back();
        r->set_projection(p.x, p.y, p.w, p.h);
    }
}

// The size is clamped to at least 1×1, so a zero-sized window still gives a usable surface. The
// same size keeps the surface and its target; otherwise the old target is destroyed and the entry
// replaced by one with an empty target, made on next use.
void ensure_application_surface() {
    auto& s = st();
    gfx::on_graphics_stop(&release_all_targets);
    const int w = std::max(1, window_get_width()), h = std::max(1, window_get_height());
    Surface* app = find(0);
    if (app && app->width == w && app->height == h) return;
    if (app && gfx::gl_renderer()) gfx::gl_renderer()->target_destroy(app->target);
    s.surfaces[0] = Surface{w, h, {}};
}

// Whether a layer's opaque colour background will cover the whole view this frame: it is drawn as the view's
// rectangle, so whatever the clear left below it would be replaced anyway.
bool view_filled_by_a_background() {
    // Layers with an effect (fx >= 0) are skipped; only a visible background with no sprite at
    // full alpha counts as covering.
    for (const Layer& layer : room_layers()) {
        if (!layer.visible || layer.fx >= 0) continue;
        for (const LayerBackground& bg : layer.backgrounds)
            if (bg.visible && bg.sprite < 0 && bg.alpha >= 1) return true;
    }
    return false;
}

}  // namespace

int surface_create(int width, int height) {
    if (width <= 0 || height <= 0) return -1;
    // The stop hook is registered here too, so targets made before any frame are still released.
    gfx::on_graphics_stop(&release_all_targets);
    Surface s{width, height, {}};
    if (!ensure_target(s)) return -1;
    // next_id grows only after the target was made, so a failed create uses up no handle.
    const int id = st().next_id++;
    st().surfaces[id] = s;
    return id;
}

bool surface_exists(int surface) { return find(surface) != nullptr; }

void surface_free(int surface) {
    if (surface == 0) return;  // the application surface belongs to the engine
    Surface* s = find(surface);
    if (!s) return;
    if (auto* r = gfx::gl_renderer()) r->target_destroy(s->target);
    st().surfaces.erase(surface);
}

void surface_resize(int surface, int width, int height) {
    Surface* s = find(surface);
    // An unchanged size returns at once and keeps the contents; any other size starts from a new,
    // empty target.
    if (!s || width <= 0 || height <= 0 || (s->width == width && s->height == height)) return;
    if (auto* r = gfx::gl_renderer()) r->target_destroy(s->target);
    s->width = width;
    s->height = height;
    ensure_target(*s);
    // Only a surface on top of the stack is rebound at once; elsewhere the new target is bound
    // when it is next reached.
    if (!st().stack.empty() && st().stack.back().surface == surface) bind_top();
}

int surface_get_width(int surface) {
    Surface* s = find(surface);
    return s ? s->width : 0;
}
int surface_get_height(int surface) {
    Surface* s = find(surface);
    return s ? s->height : 0;
}
int surface_max_size() {
    constexpr int kHeadlessMaxSize = 16384;
    auto* r = gfx::gl_renderer();
    return r ? r->max_texture_size() : kHeadlessMaxSize;
}

int surface_get_texture(int surface) { return surface_exists(surface) ? gfx::surface_texture_handle(surface) : -1; }

bool surface_set_target(int surface) {
    Surface* s = find(surface);
    if (!s) {
        std::fprintf(stderr, "surface_set_target: surface %d does not exist\n", surface);
        return false;
    }
    // Pushed without its own projection; push_target_with_projection pushes one with a rectangle.
    st().stack.push_back({surface, false, 0, 0, 0, 0});
    bind_top();
    return true;
}

bool surface_reset_target() {
    if (st().stack.empty()) return false;
    st().stack.pop_back();
    bind_top();
    return true;
}

int surface_get_target() {
    auto& s = st();
    if (!s.stack.empty()) return s.stack.back().surface;
    return s.phase == Phase::World ? 0 : -1;
}

int application_surface() {
    ensure_application_surface();
    return 0;
}

void application_surface_enable(bool enabled) { st().application_surface_enabled = enabled; }
bool application_surface_is_enabled() { return st().application_surface_enabled; }

// Any surface but 0 leaves the map, so surface_exists turns false and game code must create it
// again.
void surface_lose(int surface) {
    Surface* s = find(surface);
    if (!s) return;
    if (auto* r = gfx::gl_renderer()) r->target_destroy(s->target);
    if (surface == 0) {
        s->target = {};  // the engine remakes its own surface's contents at the next frame
        return;
    }
    st().surfaces.erase(surface);
}

void surface_lose_all() {
    // Handles are copied first because surface_lose erases entries from the map being walked.
    std::vector<int> ids;
    for (auto& [id, s] : st().surfaces) ids.push_back(id);
    for (int id : ids) surface_lose(id);
}

bool surface_save(int surface, const std::string& path) {
    Surface* s = find(surface);
    if (!s) {
        std::fprintf(stderr, "surface_save: surface %d does not exist\n", surface);
        return false;
    }
    // surface_read_pixels gives a zero-filled buffer of the full size headless or when the target
    // cannot be made.
    auto pixels = gfx::surface_read_pixels(surface, 0, 0, s->width, s->height);
    return gfx::save_png(path, s->width, s->height, pixels);
}

std::vector<uint8_t> screen_read_pixels() {
    auto* r = gfx::gl_renderer();
    if (!r) return {};
    const gfx::RenderTarget previous = r->bound_target();
    r->bind_target({0, 0, window_get_width(), window_get_height()});
    auto pixels = r->read_pixels(0, 0, window_get_width(), window_get_height());
    // The stack's target is bound again only if a surface, rather than the window, was bound
    // before the read.
    if (previous.fbo) bind_top();
    return pixels;
}

bool screen_save(const std::string& path) {
    if (!gfx::gl_renderer()) {
        std::fprintf(stderr, "screen_save: no picture to save without graphics\n");
        return false;
    }
    auto pixels = screen_read_pixels();
    return gfx::save_png(path, window_get_width(), window_get_height(), pixels);
}

void render_begin_world() {
    auto& s = st();
    ensure_application_surface();
    s.stack.clear();
    s.phase = Phase::World;
    s.world_direct = !s.application_surface_enabled;
    const Camera view = view_get_camera_rect(0, window_get_width(), window_get_height());
    s.world_x = view.x;
    s.world_y = view.y;
    s.world_w = view.width;
    s.world_h = view.height;
    gpu_pass_begin("clear world");
    if (auto* r = gfx::gl_renderer()) {
        // find(0) is not null because ensure_application_surface ran above; only the
        // application-surface path needs its target.
        if (!s.world_direct) ensure_target(*find(0));
        bind_top();
        r->set_blend(true, gfx::BlendMode::Normal);
        // Skipped when an opaque background will replace the whole view anyway.
        if (!view_filled_by_a_background()) r->clear(0, 0, 0, 1);
    }
}

void render_begin_gui() {
    auto& s = st();
    // Targets left pushed by the world draw are reported and dropped so the GUI starts on the
    // window.
    if (!s.stack.empty()) {
        std::fprintf(stderr, "draw targets left pushed at the end of the world draw: %zu\n", s.stack.size());
        s.stack.clear();
    }
    s.phase = Phase::Gui;
    auto* r = gfx::gl_renderer();
    if (!r) return;
    if (s.world_direct) {  // the world is on the back buffer already
        bind_top();
        return;
    }
    gpu_pass_begin("composite world");
    r->bind_target({0, 0, window_get_width(), window_get_height()});
    Surface* app = find(0);
    // The world's picture replaces every pixel of the back buffer; only without one does it need clearing.
    if (!app || !app->target.fbo) r->clear(0, 0, 0, 1);
    if (app && app->target.fbo) {
        r->set_projection(0, 0, window_get_width(), window_get_height());
        // Blending is off for the copy so the world's pixels, alpha included, replace the back
        // buffer; the game's blend state is put back from the gpu_ queries.
        const bool blend = gpu_get_blendenable();
        r->set_blend(false, gfx::BlendMode::Normal);
        const float w = static_cast<float>(window_get_width()), h = static_cast<float>(window_get_height());
        // Two triangles covering the window, texture coordinates 0 to 1, white and opaque so the
        // picture is not tinted.
        const gfx::Vertex v[6] = {{0, 0, 0, 0, 255, 255, 255, 255}, {w, 0, 1, 0, 255, 255, 255, 255},
                                  {0, h, 0, 1, 255, 255, 255, 255}, {w, 0, 1, 0, 255, 255, 255, 255},
                                  {w, h, 1, 1, 255, 255, 255, 255}, {0, h, 0, 1, 255, 255, 255, 255}};
        const int shader = r->shader();
        // The default shader (-1) copies the picture unchanged; flush comes before restoring the
        // game's shader so the quad is drawn with the default.
        r->set_shader(-1);
        r->draw_triangles(app->target.texture, v, 6);
        r->flush();
        r->set_shader(shader);
        r->set_blend(blend, static_cast<gfx::BlendMode>(gpu_get_blendmode()));
    }
    bind_top();
}

void render_end_frame() {
    auto& s = st();
    // Anything still pushed is dropped so the next frame starts from an empty stack.
    s.stack.clear();
    s.phase = Phase::None;
    gpu_pass_begin("present");
    graphics_present();
    gpu_pass_end();
}

}  // namespace engine

namespace engine::gfx {

std::vector<uint8_t> surface_read_pixels(int surface, int x, int y, int width, int height) {
    // The buffer is zero-filled and sized width×height×4 first, so each early return gives
    // transparent pixels of the asked size, and a non-positive size gives an empty buffer.
    std::vector<uint8_t> out(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0);
    Surface* s = find(surface);
    auto* r = gl_renderer();
    if (!s || !r || width <= 0 || height <= 0 || !ensure_target(*s)) return out;
    // Clip the rectangle to the surface; pixels outside stay transparent.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // E.g. x = -2, width 10 on a 5-wide surface: x0 = 0, x1 = min(8, 5) = 5, so 5 columns are read
    // and copied starting at column x0 - x = 2 of each output row.
    const int x1 = std::min(x + width, s->width), y1 = std::min(y + height, s->height);
    if (x1 <= x0 || y1 <= y0) return out;
    const RenderTarget previous = r->bound_target();
    r->bind_target(s->target);
    auto part = r->read_pixels(x0, y0, x1 - x0, y1 - y0);
    for (int row = 0; row < y1 - y0; ++row)
        std::copy(part.begin() + static_cast<std::size_t>(row) * (x1 - x0) * 4,
                  part.begin() + static_cast<std::size_t>(row + 1) * (x1 - x0) * 4,
                  out.begin() + (static_cast<std::size_t>(row + y0 - y) * width + (x0 - x)) * 4);
    (void)previous;
    // Restores the stack's target rather than the one bound before the read.
    bind_top();
    return out;
}

unsigned surface_gl_texture(int surface) {
    Surface* s = find(surface);
    // 0 for an unknown surface, headless, or when the target cannot be made.
    if (!s || !ensure_target(*s)) return 0;
    return s->target.texture;
}

void rebind_current_target() { bind_top(); }

bool push_target_with_projection(int surface, double x, double y, double width, double height) {
    if (!find(surface)) return false;
    // Own projection, so bind_top sets (x, y, width, height) for this surface.
    st().stack.push_back({surface, true, x, y, width, height});
    bind_top();
    return true;
}

void set_world_projection(double x, double y, double width, double height) {
    auto& s = st();
    s.world_x = x;
    s.world_y = y;
    s.world_w = width;
    s.world_h = height;
    // Rebinds only while the world's base target is in effect; otherwise the values are used once
    // the stack empties again.
    if (s.phase == Phase::World && s.stack.empty()) bind_top();
}

}  // namespace engine::gfx
