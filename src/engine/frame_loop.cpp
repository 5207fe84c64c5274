/*
 * Drives one frame at a time through the step, asynchronous and draw phases over the instance
 * registry, calling each installed FrameBackend at its fixed points. All loop state (backends,
 * layer hooks, animation hook, end request and exit status) lives in one process-wide LoopState
 * reached through state(). Step phases walk instances_in_frame_order, while draw phases walk
 * world_draw_order, which groups instances under their visible layers and sorts them by depth.
 * game_start enters the first room, and run_game repeats run_frame until an end is requested, then
 * calls game_finish.
 */
#include "engine/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/callstack.h"
#include "engine/clock.h"
#include "engine/frame_rate.h"
#include "engine/gfx/draw.h"
#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/room.h"

namespace engine {
namespace {

// The backends are not owned here; callers add and remove them. end_requested and exit_status are
// set only by game_end and cleared only by game_end_reset.
struct LoopState {
    std::vector<FrameBackend*> backends;
    LayerDrawHooks layer_hooks;
    AnimationHook animation = nullptr;
    bool end_requested = false;
    int exit_status = 0;
};

LoopState& state() {
    static LoopState s;
    return s;
}

using InstanceList = std::vector<std::shared_ptr<Instance>>;

// Each instance is checked for existence just before its handler runs, so one destroyed earlier in
// the same phase is skipped. The CallScope stays open while the handler runs.
template <class Handler>
void run_phase(const char* event, Handler handler) {
    for (const auto& inst : instances_in_frame_order()) {
        if (!inst->exists()) continue;
        CallScope scope(inst->object_index(), event);
        handler(*inst);
    }
}

// An alarm counts down only while it is positive. On the frame it reaches 0 it is set to -1 before
// on_alarm runs, so a handler can re-arm it with a new positive value. Example: an alarm set to 3
// fires on the third run, and one set to 1 fires on the next. Existence is checked before each
// alarm, so a handler that destroys its instance stops that instance's later alarms.
void run_alarms() {
    for (const auto& inst : instances_in_frame_order()) {
        for (int n = 0; n < alarm_count; ++n) {
            if (!inst->exists()) break;
            int& left = inst->alarm[static_cast<std::size_t>(n)];
            if (left <= 0) continue;
            if (--left > 0) continue;
            left = -1;
            CallScope scope(inst->object_index(), "Alarm");
            inst->on_alarm(n);
        }
    }
}

// One entry of the world's drawing order: a layer with the instances on it, or an instance off any layer.
struct DrawItem {
    // The layer's depth or the free instance's own depth; a greater depth draws first.
    double depth;
    int kind;      // 0 layer, 1 instance: a layer draws before instances of the same depth
    int64_t order;  // layer position in the room, or instance id
    const Layer* layer;
    // For a layer, the instances gathered onto it in instances_of(all) order; for a free instance,
    // just that one.
    InstanceList instances;
};

// Visible layers become items first, and layer_item maps each layer id to its item so instances
// can be attached to it. An instance on an existing layer joins that layer's item, or is dropped
// when the layer is invisible. An instance with no layer, or with a layer that no longer exists,
// becomes its own item at its own depth. Example: a layer and a free instance both at depth 100
// draw the layer first, because kind 0 sorts before 1.
std::vector<DrawItem> world_draw_order() {
    std::vector<DrawItem> items;
    std::map<LayerId, std::size_t> layer_item;
    const std::vector<Layer>& layers = room_layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].visible) continue;
        layer_item[layers[i].id] = items.size();
        items.push_back({layers[i].depth, 0, static_cast<int64_t>(i), &layers[i], {}});
    }
    for (const auto& inst : instances_of(all)) {  // instance order
        LayerId layer = inst->layer();
        if (layer != no_layer && layer_exists(layer)) {
            auto it = layer_item.find(layer);
            if (it != layer_item.end()) items[it->second].instances.push_back(inst);
            continue;  // on an invisible layer: not drawn
        }
        items.push_back({inst->depth(), 1, inst->id(), nullptr, {inst}});
    }
    // Instances inside a layer item keep their gathered order, because the comparator only orders
    // whole items.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });
    return items;
}

// The handler is a member-function pointer, so one function serves all six draw events. Invisible
// or destroyed instances are skipped before any call scope opens.
void draw_instance(Instance& inst, const char* event, void (Instance::*handler)()) {
    if (!inst.exists() || !inst.visible) return;
    // A sprite drawn with a negative sub-image shows the drawing instance's own frame.
    draw_set_instance_frame(inst.image_index);
    CallScope scope(inst.object_index(), event);
    (inst.*handler)();
}

// Layer hooks bracket every visible layer item, even one with no instances. They are not called
// for free instances, or when they are unset.
void run_world_draw(DrawEvent which, const char* event, void (Instance::*handler)()) {
    const LayerDrawHooks& hooks = state().layer_hooks;
    for (const DrawItem& item : world_draw_order()) {
        if (item.layer && hooks.begin) hooks.begin(*item.layer, which);
        for (const auto& inst : item.instances) draw_instance(*inst, event, handler);
        if (item.layer && hooks.end) hooks.end(*item.layer, which);
    }
}

// The GUI events use the same depth order as the world, but call no layer hooks.
void run_gui_draw(const char* event, void (Instance::*handler)()) {
    for (const DrawItem& item : world_draw_order())
        for (const auto& inst : item.instances) draw_instance(*inst, event, handler);
}

// One drawing backend is enough to run the draw phases, and then every backend gets begin_draw,
// begin_gui and end_draw.
bool any_backend_draws() {
    for (FrameBackend* b : state().backends)
        if (b->draws()) return true;
    return false;
}

}  // namespace

// A null backend and one already added are both ignored, so each backend appears at most once.
void add_frame_backend(FrameBackend* backend) {
    if (backend && std::find(state().backends.begin(), state().backends.end(), backend) == state().backends.end())
        state().backends.push_back(backend);
}

void remove_frame_backend(FrameBackend* backend) { std::erase(state().backends, backend); }

void set_layer_draw_hooks(LayerDrawHooks hooks) { state().layer_hooks = std::move(hooks); }

void set_animation_hook(AnimationHook hook) { state().animation = hook; }

void game_start(int room) { room_enter(room); }

namespace {

// Microseconds on the monotonic steady clock, so changes to the wall clock cannot disturb frame
// timing.
int64_t steady_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool run_frame() {
    LoopState& s = state();
    const int64_t started = steady_us();
    clock_begin_frame();
    // A copy: a backend may remove itself while the frame runs.
    std::vector<FrameBackend*> backends = s.backends;
    bool keep_open = true;
    // keep_open is on the right of &&, so every backend's begin_frame still runs after one of them
    // returns false.
    for (FrameBackend* b : backends) keep_open = b->begin_frame() && keep_open;

    run_phase("Begin Step", [](Instance& i) { i.on_begin_step(); });
    run_alarms();
    run_phase("Step", [](Instance& i) { i.on_step(); });
    for (FrameBackend* b : backends) b->async_phase();
    run_phase("End Step", [](Instance& i) { i.on_end_step(); });
    if (s.animation)
        for (const auto& inst : instances_of(all))
            if (inst->exists()) s.animation(*inst);

    if (any_backend_draws()) {
        for (FrameBackend* b : backends) b->begin_draw();
        run_world_draw(DrawEvent::DrawBegin, "Draw Begin", &Instance::on_draw_begin);
        run_world_draw(DrawEvent::Draw, "Draw", &Instance::on_draw);
        run_world_draw(DrawEvent::DrawEnd, "Draw End", &Instance::on_draw_end);
        for (FrameBackend* b : backends) b->begin_gui();
        run_gui_draw("Draw GUI Begin", &Instance::on_draw_gui_begin);
        run_gui_draw("Draw GUI", &Instance::on_draw_gui);
        run_gui_draw("Draw GUI End", &Instance::on_draw_gui_end);
        for (FrameBackend* b : backends) b->end_draw();
    }

    // A requested room change is applied only after every phase of this frame has run, and
    // instances_collect follows it.
    room_apply_pending();
    instances_collect();
    // The frame's own work, before the backends wait for the next frame's time.
    frame_rate().frame(started, steady_us() - started);
    for (FrameBackend* b : backends) b->end_frame();
    // A closed window ends the game with status 0, but only when no game_end came first, so an
    // earlier status stands.
    if (!keep_open && !s.end_requested) game_end(0);
    return !s.end_requested;
}

// Example: game_end(0) then game_end(3) leaves 3, while game_end(2) then game_end(5) leaves 2.
void game_end(int status) {
    LoopState& s = state();
    // The first request decides the status, unless a later one reports a failure.
    if (!s.end_requested || (s.exit_status == 0 && status != 0)) s.exit_status = status;
    s.end_requested = true;
}

bool game_end_requested() { return state().end_requested; }

int game_end_status() { return state().exit_status; }

void game_end_reset() {
    state().end_requested = false;
    state().exit_status = 0;
}

// The status is read after the teardown, so a game_end called during it still counts.
int game_finish() {
    instances_end_game();
    instances_collect();
    return state().exit_status;
}

// frames counts only the frames after which the game goes on. With max_frames 3, the third frame
// that returns true ends the game with status 0 and stops the loop. game_finish runs in every
// case.
int run_game(int64_t max_frames) {
    int64_t frames = 0;
    while (run_frame()) {
        if (max_frames > 0 && ++frames >= max_frames) {
            game_end(0);
            break;
        }
    }
    return game_finish();
}

// Runs as its own phase named "Async HTTP", so each existing instance gets the result inside a
// call scope.
void dispatch_async_http(const RValue& async_load) {
    run_phase("Async HTTP", [&](Instance& i) { i.on_async_http(async_load); });
}

}  // namespace engine
