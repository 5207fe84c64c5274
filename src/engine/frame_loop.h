// The frame loop. One frame: Begin Step, Alarms, Step, the asynchronous phase, End Step, then, when a backend
// draws, Draw Begin, Draw, Draw End, Draw GUI Begin, Draw GUI, Draw GUI End; then a pending room change, then a
// pending game end. Within a step phase instances run by ascending object index, then in instance order. The
// instances of a phase are taken when it begins: one created during a phase first runs in the next phase, and
// one destroyed during a phase is skipped from then on. Draw phases run only for visible instances on visible
// layers, by depth (greater first; at equal depth a layer's own drawing first, then instances in instance
// order).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/frame_backend.h"
#include "engine/instance.h"

namespace engine {

struct Layer;
class RValue;

enum class DrawEvent { DrawBegin, Draw, DrawEnd };

// Called around the instances of each visible layer in the three world draw events (the graphics layer draws
// the layer's backgrounds and tilemaps in `begin` and applies the layer's effect in `end`). Empty: nothing.
struct LayerDrawHooks {
    std::function<void(const Layer&, DrawEvent)> begin;
    std::function<void(const Layer&, DrawEvent)> end;
};
void set_layer_draw_hooks(LayerDrawHooks hooks);

// Called for every instance after End Step, drawing or not: advances its animation (image_index by
// image_speed) and sends the sprite's broadcast messages. Installed by the graphics layer, which knows the
// sprites' frames.
using AnimationHook = void (*)(Instance& instance);
void set_animation_hook(AnimationHook hook);

// Enters the first room (its placed instances are created and every instance gets Room Start).
void game_start(int room = 0);
// Runs one frame. False when the game is to end (game_end was called, or a backend's window was closed).
bool run_frame();
// Asks the game to end after the current frame with the given exit status.
void game_end(int status = 0);
bool game_end_requested();
// The exit status the game ends with once it is asked to end (0 until a game_end asks for another).
int game_end_status();
// Forgets an end request (for a process that runs several games, such as a test program).
void game_end_reset();
// Removes every instance with its Clean Up handler and returns the exit status game_end asked for.
int game_finish();
// Runs frames until the game ends (or `max_frames` frames have run, when it is positive, which ends the game
// with status 0), then finishes it; returns the exit status.
int run_game(int64_t max_frames = 0);

// Delivers one asynchronous HTTP result to every instance (frame order). Backends call this from async_phase.
void dispatch_async_http(const RValue& async_load);

}  // namespace engine
