/*
 * Keeps the open dialog boxes as a stack of pointers, plus one texture holding a picture of the
 * window taken from the back buffer. dialog_screen_open captures that picture only when no box is
 * open and the game has presented a frame since the last capture, so a chain of boxes answered
 * between frames all sit on the same picture. dialog_screen_draw clears the window, lays the
 * picture down, draws every box but the top one, dims the lot with translucent black, and then
 * draws the top box. It saves the shader, blend flag, draw alpha and target first, and puts them
 * back at the end.
 */
#include "engine/gfx/dialog_screen.h"

#include <algorithm>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"

namespace engine {
namespace {

constexpr double kDimAlpha = 0.6;

// has_backdrop can be true while backdrop is 0, when the pixel read came back the wrong size; the
// capture is then not retried until the present count moves on.
struct DialogScreen {
    std::vector<const DialogBox*> open;
    unsigned backdrop = 0;  // texture of the game's last picture, 0 for none
    int backdrop_width = 0, backdrop_height = 0;
    uint64_t backdrop_frame = 0;  // graphics_present_count when it was taken
    bool has_backdrop = false;
};

DialogScreen& screen() {
    static DialogScreen s;
    return s;
}

void release_backdrop() {
    auto& s = screen();
    if (s.backdrop)
        if (auto* r = gfx::gl_renderer()) r->texture_destroy(s.backdrop);
    s.backdrop = 0;
    s.has_backdrop = false;
}

// The window's back buffer still holds the game's last frame until a dialog draws over it; once the game has
// presented another frame, that frame is the picture to keep.
void keep_game_picture() {
    auto& s = screen();
    static bool hooked = false;
    // Registered once, on the first capture: when graphics stop, the texture is freed and the open
    // list is forgotten, so no stale texture or box pointer outlives the renderer.
    if (!hooked) {
        gfx::on_graphics_stop([] {
            release_backdrop();
            screen().open.clear();
        });
        hooked = true;
    }
    // Nothing has been presented since the last capture, so the back buffer may already hold a box
    // drawn over the game; the old picture is kept instead.
    if (s.has_backdrop && s.backdrop_frame == graphics_present_count()) return;
    release_backdrop();
    auto* r = gfx::gl_renderer();
    if (!r) return;
    const int w = window_get_width(), h = window_get_height();
    const auto pixels = screen_read_pixels();
    // A texture is made only when the read returns exactly four bytes per pixel of the window;
    // otherwise the picture stays empty and the clear colour shows.
    if (pixels.size() == std::size_t(w) * h * 4) s.backdrop = r->texture_create(w, h, pixels.data());
    s.backdrop_width = w;
    s.backdrop_height = h;
    s.backdrop_frame = graphics_present_count();
    s.has_backdrop = true;
}

void draw_backdrop(gfx::GlRenderer& r, float w, float h) {
    const unsigned t = screen().backdrop;
    if (!t) return;
    // Two triangles covering the window, with uvs 0 to 1 and opaque white vertex colour, so the
    // texture shows unchanged.
    const gfx::Vertex v[6] = {{0, 0, 0, 0, 255, 255, 255, 255}, {w, 0, 1, 0, 255, 255, 255, 255},
                              {0, h, 0, 1, 255, 255, 255, 255}, {w, 0, 1, 0, 255, 255, 255, 255},
                              {w, h, 1, 1, 255, 255, 255, 255}, {0, h, 0, 1, 255, 255, 255, 255}};
    r.draw_triangles(t, v, 6);
}

}  // namespace

void dialog_screen_open(const DialogBox& box) {
    // Only the first box of a stack captures; boxes opened over it reuse the same picture.
    if (screen().open.empty()) keep_game_picture();
    screen().open.push_back(&box);
}

void dialog_screen_close(const DialogBox& box) {
    auto& open = screen().open;
    // Removes every entry for that box; closing a box that is not open changes nothing.
    open.erase(std::remove(open.begin(), open.end(), &box), open.end());
}

void dialog_screen_draw(bool caret) {
    auto* r = gfx::gl_renderer();
    if (!r) return;
    const int ww = window_get_width(), wh = window_get_height();
    const int shader = r->shader();
    const bool blend = gpu_get_blendenable();
    const double alpha = draw_get_alpha();
    r->set_shader(-1);
    gpu_set_blendenable(true);
    r->bind_target({0, 0, ww, wh});
    r->set_projection(0, 0, ww, wh);
    // Opaque black, which is all that shows behind the boxes when there is no picture.
    r->clear(0, 0, 0, 1);
    draw_backdrop(*r, static_cast<float>(ww), static_cast<float>(wh));
    const auto& open = screen().open;
    // Boxes below the top one are dimmed with the game: only the top one takes the keys.
    for (std::size_t i = 0; i + 1 < open.size(); ++i)
        dialog_box_draw(*open[i], dialog_box_layout(*open[i], ww, wh), false);
    // Dims the picture and every lower box already drawn; the top box is drawn after this at full
    // strength.
    draw_set_alpha(kDimAlpha);
    draw_rectangle_colour(0, 0, ww, wh, 0, 0, 0, 0, false);
    draw_set_alpha(1);
    // The layout is worked out again on each draw, so a resized window re-centres and re-wraps the
    // box.
    if (!open.empty()) dialog_box_draw(*open.back(), dialog_box_layout(*open.back(), ww, wh), caret);
    // Flushed before the saved shader and blend state go back, so the queued dialog triangles are
    // drawn with the dialog pass's settings.
    r->flush();
    r->set_shader(shader);
    gpu_set_blendenable(blend);
    draw_set_alpha(alpha);
    gfx::rebind_current_target();
}

}  // namespace engine
