/*
 * Connects the engine to an SDL window and to sound. platform_start brings up graphics, assets and
 * audio. It then installs the frame loop's hooks for default self-drawing, sprite animation and
 * layer backgrounds, and registers a WindowBackend held in a function-local static. In window
 * mode, on each frame the backend drains SDL events into input, latches input, brackets world and
 * GUI drawing, updates audio and sleeps to the frame rate. platform_stop removes the dialogs and
 * the backend, clears the layer hooks, then stops audio and graphics. platform_pump_frame drives
 * the same backend by hand.
 */
#include "engine/gfx/platform.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/frame_backend.h"
#include "engine/frame_loop.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/fx.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/tilemap.h"
#include "engine/gfx/window_dialog.h"
#include "engine/input/input.h"
#include "engine/input/sdl_keys.h"
#include "engine/instance.h"
#include "engine/layer.h"

namespace engine {
namespace {

// The frame loop's backend for window, GL and headless runs; event polling and pacing only happen
// in window mode.
class WindowBackend final : public FrameBackend {
public:
    // A non-positive fps falls back to 60, so frame_ is never infinite or negative.
    explicit WindowBackend(double fps) : frame_(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60))) {}

    // Events are polled before input is latched, so the latched state for this frame includes
    // every event queued since the last one; outside window mode the run always stays open.
    bool begin_frame() override {
        bool open = true;
        if (graphics_mode() == VideoMode::Window) open = poll_events();
        input_latch();
        return open;
    }
    bool draws() const override { return graphics_has_gl(); }
    void begin_draw() override { render_begin_world(); }
    void begin_gui() override { render_begin_gui(); }
    void end_draw() override { render_end_frame(); }
    void end_frame() override {
        audio_update();
        if (graphics_mode() != VideoMode::Window) return;
        // Pace to the frame rate; a late frame starts the next one at once rather than catching up.
        const auto now = std::chrono::steady_clock::now();
        // Advances the target one frame but never lets it trail now by more than one frame. At 60
        // fps (about 16.7 ms), a frame that ends 50 ms after target T moves the target to T+33.3,
        // already past, so there is no sleep, and the loop does not race through a backlog of
        // unslept frames.
        next_ = std::max(next_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame_), now - frame_cast());
        if (next_ > now) std::this_thread::sleep_until(next_);
    }

private:
    std::chrono::steady_clock::duration frame_cast() const {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame_);
    }

    // Drains every pending event; any quit event makes the result false while the rest are still
    // processed.
    static bool poll_events() {
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_note_resized(e.window.data1, e.window.data2);
                    // Losing focus resets input, so keys held when the window lost focus do not
                    // stay down.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_reset();
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Auto-repeat key events are skipped, so holding a key counts as one press.
                    if (!e.key.repeat) input_key_event(input::vk_from_sdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // Buttons past left, right and middle are numbered as SDL's code minus the
                    // middle button's code plus 3; SDL's first extra button, code 4, becomes 5.
                    const int b = e.button.button == SDL_BUTTON_LEFT ? mb_left
                                  : e.button.button == SDL_BUTTON_RIGHT ? mb_right
                                  : e.button.button == SDL_BUTTON_MIDDLE ? mb_middle
                                                                         : 3 + e.button.button - SDL_BUTTON_MIDDLE;
                    // The pointer position is updated before the button event, so the press is
                    // seen at the place it happened.
                    input_mouse_move(e.button.x, e.button.y);
                    input_mouse_button_event(b, e.type == SDL_MOUSEBUTTONDOWN);
                    break;
                }
                case SDL_MOUSEMOTION: input_mouse_move(e.motion.x, e.motion.y); break;
                case SDL_MOUSEWHEEL: input_mouse_wheel(e.wheel.y); break;
                default: break;
            }
        }
        return open;
    }

    std::chrono::duration<double> frame_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// The single backend; empty before platform_start and after platform_stop, and platform_pump_frame
// checks for that.
std::unique_ptr<WindowBackend>& backend() {
    static std::unique_ptr<WindowBackend> b;
    return b;
}

// The dialogs a person answers in the window; installed only while a window is open.
std::unique_ptr<WindowDialogs>& window_dialogs() {
    static std::unique_ptr<WindowDialogs> d;
    return d;
}

// Instances whose sprite index names no sprite draw nothing.
void draw_self_default(Instance& i) {
    if (!sprite_exists(i.sprite_index)) return;
    draw_sprite_ext(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle,
                    i.image_blend, i.image_alpha);
}

// image_index moves by the sprite's speed times image_speed; each frame entered sends its messages.
void animate(Instance& i) {
    // Example: 4 frames, image_index 2.5, step 2 gives 4.5. Frames 3 and 4%4=0 are entered and
    // their messages sent, then the index wraps to 0.5. A negative result such as -0.5 wraps to
    // 3.5, but messages are only sent when moving forward.
    const SpriteDef* d = sprite_get(i.sprite_index);
    if (!d || d->frames <= 0) return;
    // Speed is turned into frames per game frame at a fixed 60 steps per second.
    const double step = sprite_frames_per_step(i.sprite_index, 60) * i.image_speed;
    const double before = i.image_index;
    double after = before + step;
    if (step > 0 && !d->messages.empty()) {
        for (long long f = static_cast<long long>(std::floor(before)) + 1; f <= static_cast<long long>(std::floor(after)); ++f) {
            const int frame = static_cast<int>(((f % d->frames) + d->frames) % d->frames);
            for (const auto& m : d->messages)
                if (m.frame == frame && i.exists()) i.on_broadcast(m.message);
        }
    }
    if (after >= d->frames || after < 0) after = std::fmod(std::fmod(after, d->frames) + d->frames, d->frames);
    i.image_index = after;
}

void layer_begin(const Layer& layer, DrawEvent event) {
    // Only the main Draw event paints backgrounds and tilemaps and opens the layer's effect; other
    // draw events pass through.
    if (event != DrawEvent::Draw) return;
    if (layer.fx >= 0) fx_begin(layer.fx);
    const Camera view = view_get_camera_rect(0, window_get_width(), window_get_height());
    for (const LayerBackground& bg : layer.backgrounds) {
        if (!bg.visible) continue;
        // Drawing an opaque colour replaces pixels only when blending is off or in normal mode.
        const bool replaces = !gpu_get_blendenable() || gpu_get_blendmode() == bm_normal;
        // The clear is taken only for a colour background, fully opaque, on a layer without
        // effect, with replacing blend.
        if (bg.sprite < 0 && bg.alpha >= 1 && layer.fx < 0 && replaces) {
            // An opaque colour over the whole view replaces every pixel: a clear does that for less.
            draw_clear(static_cast<int>(bg.blend));
        } else if (bg.sprite < 0) {
            // A colour background fills what the view shows.
            const double alpha = draw_get_alpha();
            // The caller's draw alpha is saved and restored so the background's alpha does not
            // leak into later drawing.
            draw_set_alpha(bg.alpha);
            draw_rectangle_colour(view.x, view.y, view.x + view.width, view.y + view.height, static_cast<int>(bg.blend),
                                  static_cast<int>(bg.blend), static_cast<int>(bg.blend), static_cast<int>(bg.blend), false);
            draw_set_alpha(alpha);
        } else if (bg.stretch) {
            draw_sprite_stretched_ext(bg.sprite, 0, view.x, view.y, view.width, view.height, static_cast<int>(bg.blend), bg.alpha);
        } else {
            // An unstretched sprite background is drawn once, frame 0, unscaled, at the room
            // origin rather than the view.
            draw_sprite_ext(bg.sprite, 0, 0, 0, 1, 1, 0, static_cast<int>(bg.blend), bg.alpha);
        }
    }
    for (const Tilemap& map : layer.tilemaps) draw_tilemap(map);
}

void layer_end(const Layer& layer, DrawEvent event) {
    // Closes the effect opened in layer_begin for the same layer and event.
    if (event == DrawEvent::Draw && layer.fx >= 0) fx_end(layer.fx);
}

}  // namespace

bool platform_start(const PlatformOptions& options, std::string& error) {
    // Graphics start first; if the assets then fail, graphics are stopped again so a failed start
    // leaves nothing running.
    if (!graphics_start({options.mode, options.width, options.height, options.title}, error)) return false;
    if (!assets_load(assets_dir(), error)) {
        graphics_stop();
        return false;
    }
    // Sound is opened only in window mode, and only when the options ask for it.
    audio_start(options.audio && options.mode == VideoMode::Window);
    set_draw_self_hook(&draw_self_default);
    set_animation_hook(&animate);
    set_layer_draw_hooks({&layer_begin, &layer_end});
    backend() = std::make_unique<WindowBackend>(options.fps);
    add_frame_backend(backend().get());
    // In-window dialogs exist only in window mode; other modes keep whatever dialogs were set
    // before.
    if (options.mode == VideoMode::Window) {
        window_dialogs() = std::make_unique<WindowDialogs>();
        set_dialogs(window_dialogs().get());
    }
    return true;
}

bool platform_pump_frame() {
    // Returns false when the platform was never started or has been stopped.
    if (!backend()) return false;
    const bool open = backend()->begin_frame();
    // Without GL the drawing calls are skipped but events, input, audio and pacing still run.
    if (backend()->draws()) {
        backend()->begin_draw();
        backend()->begin_gui();
        backend()->end_draw();
    }
    backend()->end_frame();
    return open;
}

void platform_stop() {
    if (window_dialogs()) {
        // Only when ours are still the ones in use: a test may have installed its own since.
        if (&dialogs() == window_dialogs().get()) set_dialogs(nullptr);
        window_dialogs().reset();
    }
    if (backend()) {
        // The backend is removed from the frame loop before the object it was registered with is
        // destroyed.
        remove_frame_backend(backend().get());
        backend().reset();
    }
    set_layer_draw_hooks({});
    audio_stop();
    graphics_stop();
}

}  // namespace engine
