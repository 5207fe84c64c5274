/*
 * Tests speech bubbles attached to creatures. The first request for a creature makes a bubble at
 * once, and later requests queue behind it, each shown in the end step where the one before it
 * ends. An auto-run trial suppresses bubbles entirely, dropped requests run only some of their
 * callbacks, and the facing direction mirrors the bubble. The fixture registers a stub creature
 * and trial, swaps in its own configuration, and restores the saved factories and Configs after
 * ending all instances.
 */
#include "presentation/fx_speech_bubble.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"

namespace qm {
namespace {

// An empty instance registered as obj_human_ai, giving bubbles a creature to attach to.
class Creature : public engine::Instance {};

class SpeechBubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous factories are kept in this order, so TearDown restores obj_human_ai from
        // index 0, obj_trial from 1 and the bubble factory from 2. The bubble factory is cleared
        // before register_speech_bubble_object installs it.
        saved_ = {engine::object_register<Creature>(engine::obj::obj_human_ai),
                  engine::object_register<obj_trial>(engine::obj::obj_trial),
                  engine::object_set_factory(engine::obj::obj_fx_speech_bubble, {})};
        register_speech_bubble_object();
        auto configs = std::make_shared<GameConfigurations>();
        configs->trial_time = 1;
        saved_configs_ = Configs;
        Configs = configs;
        creature = engine::instance_create_depth(100, 100, 0, engine::obj::obj_human_ai);
    }
    void TearDown() override {
        // Cleared before the instances end, so the auto-run trial set in one test never reaches
        // the next.
        Trial = nullptr;
        engine::instances_end_game();
        engine::instances_collect();
        engine::game_end_reset();
        engine::object_set_factory(engine::obj::obj_human_ai, saved_[0]);
        engine::object_set_factory(engine::obj::obj_trial, saved_[1]);
        engine::object_set_factory(engine::obj::obj_fx_speech_bubble, saved_[2]);
        Configs = saved_configs_;
    }

    static std::vector<std::shared_ptr<obj_fx_speech_bubble>> bubbles() {
        std::vector<std::shared_ptr<obj_fx_speech_bubble>> out;
        for (const auto& inst : engine::instances_of(engine::obj::obj_fx_speech_bubble))
            out.push_back(std::dynamic_pointer_cast<obj_fx_speech_bubble>(inst));
        return out;
    }
    // One frame's end step of every bubble.
    static void end_step() {
        // Skips bubbles that are already destroyed but still listed until instances_collect runs.
        for (const auto& b : bubbles())
            if (b->exists()) b->on_end_step();
    }

    engine::InstanceId creature = engine::noone;

private:
    std::vector<engine::ObjectFactory> saved_;
    std::shared_ptr<const GameConfigurations> saved_configs_;
};

TEST_F(SpeechBubbleTest, AFirstRequestShowsAtOnceAndLaterOnesQueueWithOneBonus) {
    std::vector<engine::InstanceId> seen;
    fx_create_speech_bubble(creature, 41, false, 0, false, [&](engine::InstanceId b) { seen.push_back(b); });
    ASSERT_EQ(bubbles().size(), 1u);
    const auto shown = bubbles()[0];
    EXPECT_EQ(seen, std::vector<engine::InstanceId>{shown->id()});
    // The callback runs at once with the new bubble's id, and the bubble's timer starts at 0.
    EXPECT_EQ(shown->life_timer, 0);

    fx_create_speech_bubble(creature, 21, false, 0, false, [&](engine::InstanceId b) { seen.push_back(b); });
    fx_create_speech_bubble(creature, 59, true, 0);
    EXPECT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(seen.size(), 1u);
    // After two more requests the shown bubble's timer reads 30, not 60, so queuing grants the
    // bonus only once.
    EXPECT_EQ(shown->life_timer, 30);
    EXPECT_TRUE(fx_creature_has_speech_bubble(creature, 21));
    EXPECT_TRUE(fx_creature_has_speech_bubble(creature, 59));
    // Sprite 46 was never requested, and the queries are per creature, so another creature reports
    // nothing.
    EXPECT_FALSE(fx_creature_has_speech_bubble(creature, 46));
    const engine::InstanceId someone_else = engine::instance_create_depth(0, 0, 0, engine::obj::obj_human_ai);
    EXPECT_FALSE(fx_creature_has_speech_bubble(someone_else, 21));
}

// Three requests in one frame: the first goes in its end step 41 (bonus), the second shows then and goes in its
// own end step 41 (bonus, the third waits), the third shows then and goes in its end step 71.
TEST_F(SpeechBubbleTest, QueuedBubblesFollowOneAnotherWithTheirLifetimes) {
    std::vector<int> shown_at;
    int frame = 0;
    for (int sprite : {41, 21, 59})
        fx_create_speech_bubble(creature, sprite, false, 0, false, [&](engine::InstanceId) { shown_at.push_back(frame); });
    // The 500-frame cap ends the loop if the bubbles never go.
    while (!bubbles().empty() && frame < 500) {
        ++frame;
        end_step();
        // Collecting removes destroyed bubbles, so the list empties once the last one ends.
        engine::instances_collect();
    }
    EXPECT_EQ(shown_at, (std::vector<int>{0, 41, 82}));
    EXPECT_EQ(frame, 82 + 71);
}

TEST_F(SpeechBubbleTest, InAnAutoRunNothingShowsAndTheCallbackGetsNoone) {
    Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
    Trial->is_auto_run = true;
    // Starts at 0, not noone, so the check proves the callback actually ran.
    engine::InstanceId got = 0;
    fx_create_speech_bubble(creature, 41, false, 0, false, [&](engine::InstanceId b) { got = b; });
    EXPECT_EQ(got, engine::noone);
    EXPECT_TRUE(bubbles().empty());
    EXPECT_FALSE(fx_creature_has_speech_bubble(creature, 41));
}

TEST_F(SpeechBubbleTest, DroppedRequestsRunOnlyTheCallbacksThatMustNotBeLost) {
    struct Case {
        const char* name;
        bool clear;  // cleared from outside; otherwise the creature goes
    };
    for (const Case c : {Case{"cleared", true}, Case{"creature gone", false}}) {
        SCOPED_TRACE(c.name);
        const engine::InstanceId owner = engine::instance_create_depth(0, 0, 0, engine::obj::obj_human_ai);
        std::vector<std::pair<int, engine::InstanceId>> calls;
        fx_create_speech_bubble(owner, 41, false, 0);
        fx_create_speech_bubble(owner, 21, false, 0, false, [&](engine::InstanceId b) { calls.push_back({21, b}); });
        // Of the two queued callbacks, only this one runs when the requests are dropped, and it
        // receives noone because no bubble was ever shown for it.
        fx_create_speech_bubble(owner, 59, true, 0, false, [&](engine::InstanceId b) { calls.push_back({59, b}); }, true);
        if (c.clear) {
            fx_creature_clear_speech_bubbles(owner);
        } else {
            engine::instance_destroy(owner);
            // An end step after the owner is destroyed lets the bubbles act on its absence.
            end_step();
        }
        EXPECT_EQ(calls, (std::vector<std::pair<int, engine::InstanceId>>{{59, engine::noone}}));
        EXPECT_FALSE(fx_creature_has_speech_bubble(owner, 21));
        for (const auto& b : bubbles()) EXPECT_NE(b->attached_creature, owner);
    }
}

TEST_F(SpeechBubbleTest, BubblesFacingLeftUpOrDownAreMirrored) {
    // Directions of 0, 45 and -45 degrees keep xscale 1, while 90, 180 and 270 give -1. yscale
    // stays 1 in every case.
    const std::pair<double, double> cases[] = {{0, 1}, {45, 1}, {-45, 1}, {180, -1}, {90, -1}, {270, -1}};
    for (const auto& [dir, sign] : cases) {
        SCOPED_TRACE(dir);
        // A fresh owner for each case keeps the new bubble from queuing behind the previous case's
        // bubble.
        const engine::InstanceId owner = engine::instance_create_depth(0, 0, 0, engine::obj::obj_human_ai);
        fx_create_speech_bubble(owner, 41, false, dir);
        std::shared_ptr<obj_fx_speech_bubble> mine;
        for (const auto& b : bubbles())
            if (b->attached_creature == owner) mine = b;
        ASSERT_TRUE(mine);
        // The scales are read only after 15 end steps have run.
        for (int i = 0; i < 15; ++i) mine->on_end_step();
        EXPECT_EQ(mine->image_xscale, sign);
        EXPECT_EQ(mine->image_yscale, 1);
    }
}

}  // namespace
}  // namespace qm
