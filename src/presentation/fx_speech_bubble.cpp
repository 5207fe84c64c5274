/*
 * Speech bubbles and their per-creature queue. fx_create_speech_bubble finds the creature's
 * bubbles with bubbles_of, which scans every bubble instance. If one is found, the request is
 * added to its queue; otherwise a new bubble is created. Each end step the bubble follows the
 * creature's bounding box and plays its appear animation, and once its life is over it plays the
 * disappear animation. on_destroy starts the first queued request as a new bubble and hands it the
 * rest of the queue. run_dropped fires the callbacks that must not be lost whenever a queue is
 * thrown away.
 */
#include "presentation/fx_speech_bubble.h"

#include <memory>
#include <utility>

#include "engine/animcurve.h"
#include "engine/compare.h"
#include "engine/global_random.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/rvalue.h"
#include "presentation/sfx.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

constexpr int kBubbleSprite = 2;
constexpr double kLife = 60;
// This bonus is added once, when a bubble gets its first queued request or inherits a queue, so
// its life grows from 60 to 90 frames.
constexpr double kQueueBonus = 30;
constexpr double kAnimationFrames = 10;
constexpr int kAppearCurve = 4;
constexpr int kDisappearCurve = 2;
constexpr double kAnchorAboveBbox = 5;
// The content is drawn this far above the anchor, scaled by the bubble's vertical scale.
constexpr double kContentAboveAnchor = 22;

// Content sprite -> its sound; the first match wins.
constexpr std::pair<int, int> kSounds[] = {{41, 13}, {21, 21}, {45, 24}, {16, 24}, {59, 3}, {46, 14}};

bool auto_run_now() { return trial_is_auto_run(); }

// A channel of a scale curve at t; without the curve asset the scale grows (appear) or shrinks (disappear)
// linearly, so a bubble still comes and goes.
double curve_scale(int curve, const char* channel, double t, bool appearing) {
    if (const engine::AnimCurveChannel* c = engine::animcurve_get_channel(curve, channel))
        return engine::animcurve_channel_evaluate(*c, t);
    // Linear fallback: at t 0.3, an appearing bubble has scale 0.3 and a disappearing one has
    // scale 0.7.
    return appearing ? t : 1 - t;
}

std::vector<std::shared_ptr<obj_fx_speech_bubble>> bubbles_of(engine::InstanceId creature) {
    std::vector<std::shared_ptr<obj_fx_speech_bubble>> out;
    // The exists check skips instances that are still listed but already destroyed.
    for (const auto& inst : engine::instances_of(engine::obj::obj_fx_speech_bubble)) {
        auto bubble = std::dynamic_pointer_cast<obj_fx_speech_bubble>(inst);
        if (bubble && bubble->exists() && bubble->attached_creature == creature) out.push_back(std::move(bubble));
    }
    return out;
}

// Runs the callbacks of dropped requests that must not be lost.
void run_dropped(std::vector<obj_fx_speech_bubble::Queued>& queue) {
    // The queue is moved out and cleared first, so it is left empty whatever the callbacks do.
    std::vector<obj_fx_speech_bubble::Queued> dropped = std::move(queue);
    queue.clear();
    for (const auto& request : dropped)
        if (request.run_if_dropped && request.create_callback) request.create_callback(engine::noone);
}

std::shared_ptr<obj_fx_speech_bubble> create_bubble(double x, double y, engine::LayerId layer) {
    // In a room without the layer, the bubble is created at depth 0.
    std::shared_ptr<engine::Instance> made =
        layer != engine::no_layer ? engine::instance_create_on_layer(x, y, layer, engine::obj::obj_fx_speech_bubble)
                                  : engine::instance_create(x, y, 0, engine::obj::obj_fx_speech_bubble);
    return std::dynamic_pointer_cast<obj_fx_speech_bubble>(made);
}

}  // namespace

void fx_create_speech_bubble(engine::InstanceId creature, int content_sprite, bool no_bubble, double dir,
                             bool infinite, SpeechBubbleCallback create_callback, bool run_if_dropped) {
    // In an auto-run the callback always runs at once with noone, whether or not the request is
    // marked run_if_dropped.
    if (auto_run_now()) {
        if (create_callback) create_callback(engine::noone);
        return;
    }
    const std::vector<std::shared_ptr<obj_fx_speech_bubble>> shown = bubbles_of(creature);
    if (!shown.empty()) {
        // The request joins the queue of the first bubble found instead of showing now.
        shown.front()->enqueue_next({content_sprite, no_bubble, dir, infinite, std::move(create_callback), run_if_dropped});
        return;
    }
    const std::shared_ptr<engine::Instance> owner = engine::instance_get(creature);
    if (!owner) {
        // Nothing to show it over: a request that must not be lost still runs.
        if (run_if_dropped && create_callback) create_callback(engine::noone);
        return;
    }
    // The bubble starts at the creature's origin, and its first end step moves it over the
    // bounding box.
    auto bubble = create_bubble(owner->x, owner->y, engine::layer_get_id("InstancesAbove"));
    if (bubble) bubble->initialize(creature, content_sprite, no_bubble, dir, infinite, create_callback);
}

bool fx_creature_has_speech_bubble(engine::InstanceId creature, int content_sprite) {
    if (auto_run_now()) return false;
    for (const auto& bubble : bubbles_of(creature)) {
        if (bubble->content_sprite == content_sprite) return true;
        // Queued requests count too, so content waiting behind the shown bubble is reported as
        // present.
        if (bubble->next_bubbles_queue)
            for (const auto& request : *bubble->next_bubbles_queue)
                if (request.content_sprite == content_sprite) return true;
    }
    return false;
}

void fx_creature_clear_speech_bubbles(engine::InstanceId creature) {
    for (const auto& bubble : bubbles_of(creature)) {
        std::vector<obj_fx_speech_bubble::Queued> queue;
        // The queue is taken and reset before the destroy, so on_destroy finds nothing to start.
        // Its marked callbacks then run with noone.
        if (bubble->next_bubbles_queue) queue = std::move(*bubble->next_bubbles_queue);
        bubble->next_bubbles_queue.reset();
        engine::instance_destroy(*bubble);
        run_dropped(queue);
    }
}

void obj_fx_speech_bubble::initialize(engine::InstanceId creature, int content, bool without_bubble, double direction,
                                      bool is_infinite, const SpeechBubbleCallback& create_callback) {
    attached_creature = creature;
    content_sprite = content;
    no_bubble = without_bubble;
    dir = direction;
    infinite = is_infinite;
    // A sprite_index of -1 makes on_draw skip the bubble and its outline and draw only the
    // content.
    if (no_bubble) sprite_index = -1;
    const std::shared_ptr<engine::Instance> owner = engine::instance_get(creature);
    // This records whether the creature is or descends from obj_human_player; the result is passed
    // to the sound call.
    const bool is_player =
        owner && engine::object_is_or_descends(owner->object_index(), engine::obj::obj_human_player);
    // Only the first pair whose sprite matches is played, at a pitch drawn from 1 to 1.2 by the
    // global generator.
    for (const auto& [sprite, sound] : kSounds) {
        if (sprite != content_sprite) continue;
        sfx_world_play(sound, is_player, engine::random_range(1, 1.2));
        break;
    }
    // The callback receives the bubble's id only after every field above is set.
    if (create_callback) create_callback(id());
}

void obj_fx_speech_bubble::enqueue_next(Queued request) {
    // Only the first queued request extends the life; later ones just join the queue.
    if (!next_bubbles_queue) {
        life_timer += kQueueBonus;
        next_bubbles_queue.emplace();
    }
    next_bubbles_queue->push_back(std::move(request));
}

void obj_fx_speech_bubble::on_end_step() {
    const std::shared_ptr<engine::Instance> owner = engine::instance_get(attached_creature);
    if (!owner) {
        engine::instance_destroy(*this);
        return;
    }
    // Scale is reset to 1 each frame and then overwritten by whichever animation is running.
    image_xscale = 1;
    image_yscale = 1;
    life_timer += 1;
    // With kLife 60, steps 61 to 70 shrink the bubble (step 61 gives t 0.1), and step 71 destroys
    // it.
    if (!infinite && life_timer > kLife) {
        if (disappear_animation_timer < kAnimationFrames) {
            disappear_animation_timer += 1;
            const double t = disappear_animation_timer / kAnimationFrames;
            image_xscale = curve_scale(kDisappearCurve, "xscale", t, false);
            image_yscale = curve_scale(kDisappearCurve, "yscale", t, false);
        } else {
            engine::instance_destroy(*this);
            return;
        }
    }
    // The appear animation runs second, so it wins if both are running in the same frame.
    if (appear_animation_timer < kAnimationFrames) {
        appear_animation_timer += 1;
        const double t = appear_animation_timer / kAnimationFrames;
        image_xscale = curve_scale(kAppearCurve, "xscale", t, true);
        image_yscale = curve_scale(kAppearCurve, "yscale", t, true);
    }
    // Which side of 90 degrees dir lies on decides whether the bubble is mirrored.
    image_xscale *= engine::angle_difference(90, dir) > 0 ? 1 : -1;
    const engine::Instance::Bbox box = owner->bbox();
    x = (box.left + box.right) / 2;
    // The anchor is centred horizontally over the creature, 5 pixels above the top of its bounding
    // box.
    y = box.top - kAnchorAboveBbox;
}

void obj_fx_speech_bubble::on_draw() {
    // Rounding to whole pixels keeps the one-pixel outline copies aligned with the main sprite.
    const double xx = engine::round(x);
    const double yy = engine::round(y);
    if (engine::sprite_exists(sprite_index)) {
        // Four copies offset by one pixel, drawn with blend 0, form a dark outline behind the
        // white main sprite.
        const double outline[4][2] = {{xx + 1, yy}, {xx - 1, yy}, {xx, yy + 1}, {xx, yy - 1}};
        for (const auto& p : outline)
            engine::draw_sprite_ext(sprite_index, image_index, p[0], p[1], image_xscale, image_yscale, 0, 0, 1);
        engine::draw_sprite_ext(sprite_index, image_index, xx, yy, image_xscale, image_yscale, 0, 0xFFFFFF, 1);
    }
    // The content is always drawn. Its offset scales with the vertical scale, so during the
    // animations it moves toward the anchor.
    engine::draw_sprite_ext(content_sprite, 0, xx, engine::round(yy - kContentAboveAnchor * image_yscale),
                            image_xscale, image_yscale, 0, 0xFFFFFF, 1);
}

void obj_fx_speech_bubble::on_destroy() {
    // With nothing queued, the bubble simply ends.
    if (!next_bubbles_queue || next_bubbles_queue->empty()) return;
    std::vector<Queued> queue = std::move(*next_bubbles_queue);
    next_bubbles_queue.reset();
    // If the creature is gone, the queue is dropped and only its marked callbacks run.
    if (!engine::instance_exists(attached_creature)) {
        run_dropped(queue);
        return;
    }
    // The next bubble takes this one's position and layer; the end step then moves it over the
    // creature.
    auto next = create_bubble(x, y, layer());
    if (!next) return;
    // The first request is copied before the rest are moved into the next bubble.
    const Queued first = queue.front();
    next->initialize(attached_creature, first.content_sprite, first.no_bubble, first.dir, first.infinite,
                     first.create_callback);
    // Worked example: with three queued requests, the next bubble shows the first, holds the other
    // two, and gets the 30-frame bonus, just as enqueue_next grants it.
    if (queue.size() > 1) {
        next->next_bubbles_queue.emplace(std::make_move_iterator(queue.begin() + 1), std::make_move_iterator(queue.end()));
        next->life_timer += kQueueBonus;
    }
}

bool obj_fx_speech_bubble::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "attached_creature") out = static_cast<double>(attached_creature);
    else if (name == "content_sprite") out = static_cast<double>(content_sprite);
    else if (name == "life_timer") out = life_timer;
    else if (name == "infinite") out = infinite;
    else return false;
    return true;
}

// kBubbleSprite is the default sprite; bubbles with no_bubble clear it to -1 in initialize.
void register_speech_bubble_object() {
    engine::object_register<obj_fx_speech_bubble>(engine::obj::obj_fx_speech_bubble);
    engine::object_set_sprite(engine::obj::obj_fx_speech_bubble, kBubbleSprite);
}

}  // namespace qm
