// Speech bubbles: a small pictogram over a creature, brought in and taken away by a short scale animation,
// following the creature. A creature shows one bubble at a time; further requests wait in a queue held by the
// shown bubble and start one after the other, each with its own sound and creation callback. Bubbles are pure
// presentation: none is made while an auto-run trial runs, their timing counts frames, and their random pitch
// comes from the global generator.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/instance.h"

namespace qm {

// Called with the bubble's id when it shows, or with noone when no bubble is made (auto-runs).
using SpeechBubbleCallback = std::function<void(engine::InstanceId bubble)>;

// Shows a bubble over the creature (which must exist) or queues it behind the creature's shown bubble. A
// callback marked `run_if_dropped` is never lost: when its request is dropped before it shows (the creature's
// bubbles are cleared, or the creature is gone), it runs then with noone.
void fx_create_speech_bubble(engine::InstanceId creature, int content_sprite, bool no_bubble, double dir,
                             bool infinite = false, SpeechBubbleCallback create_callback = {},
                             bool run_if_dropped = false);
// Whether the creature shows, or has queued, a bubble with that content (never in an auto-run).
bool fx_creature_has_speech_bubble(engine::InstanceId creature, int content_sprite);
// Removes the creature's bubbles and everything queued behind them without starting a queued one.
void fx_creature_clear_speech_bubbles(engine::InstanceId creature);

class obj_fx_speech_bubble : public engine::Instance {
public:
    struct Queued {
        int content_sprite = -1;
        bool no_bubble = false;
        double dir = 0;
        bool infinite = false;
        SpeechBubbleCallback create_callback;
        bool run_if_dropped = false;
    };

    engine::InstanceId attached_creature = engine::noone;
    int content_sprite = -1;
    bool no_bubble = false;
    double dir = 0;
    double life_timer = 0;  // frames, plus the bonuses for a queue
    bool infinite = false;
    // Waiting requests, oldest first; none until the first is queued.
    std::optional<std::vector<Queued>> next_bubbles_queue;
    double appear_animation_timer = 0;
    double disappear_animation_timer = 0;

    void initialize(engine::InstanceId creature, int content_sprite, bool no_bubble, double dir, bool infinite,
                    const SpeechBubbleCallback& create_callback);
    void enqueue_next(Queued request);

    void on_end_step() override;
    void on_draw() override;
    void on_destroy() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
};

// Registers the bubble object's class.
void register_speech_bubble_object();

}  // namespace qm
