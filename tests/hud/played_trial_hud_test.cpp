// The HUDs over the frames of a whole played trial: the frame loop steps the trial and the displays, and draws
// them in its GUI phases.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "async/promise.h"
#include "creatures/creature_objects.h"
#include "engine/frame_backend.h"
#include "engine/frame_loop.h"
#include "hud_world.h"

namespace qm {
namespace {

class DrawingBackend : public engine::FrameBackend {
public:
    DrawingBackend() { engine::add_frame_backend(this); }
    ~DrawingBackend() override { engine::remove_frame_backend(this); }
    bool draws() const override { return true; }
};

struct PlayedTrial : test::hud::HudWorld {
    DrawingBackend backend;

    PlayedTrial() {
        register_creature_objects();
        configs->trial_time = 1;  // 60 ticks, one a frame
        configs->trial_score = test::core::constant("trial_score", 2);
        configs->score_animation_increment = 0.5;
        configs->human_constant_energy_loss_frequency = 4;  // a loss every 15 ticks
        configs->human_constant_energy_loss_amount = 1;
    }

    // The fill width the time bar drew in a frame's records; 0 without a fill.
    static double fill_width(const std::vector<engine::DrawRecord>& drawn) {
        for (const engine::DrawRecord& d : drawn)
            if (d.call == "draw_sprite_ext" && d.args.size() > 7 && d.args[7] == kTimeBarFillColour) return d.args[4];
        return 0;
    }
};

// While the trial runs the bar fills tick by tick, the hearts follow the player's falling energy and the score
// stays at the previous total; after the end it counts half a point every fourth frame to the new total (the
// previous 10 plus the trial's 2).
TEST_F(PlayedTrial, HudsFollowTheTrialFrameByFrame) {
    trial(false, 10, {"xxxxx", "x p x", "xxxxx"});
    ASSERT_TRUE(engine::instance_exists(engine::obj::obj_human_player));
    const auto p = engine::instance_get_as<obj_human_player>(engine::instance_find(engine::obj::obj_human_player, 0));
    const auto outcome = Trial->start(std::make_shared<PersonalityTraits>());
    ASSERT_TRUE(outcome.promise);

    engine::draw_record_start();
    for (int frame = 1; frame <= 60; ++frame) {
        engine::draw_record_take();
        engine::run_frame();
        const auto drawn = engine::draw_record_take();
        EXPECT_DOUBLE_EQ(Trial->ticker.spent_ticks, frame);
        EXPECT_NEAR(fill_width(drawn), 790.0 * frame / 60, 1e-9) << frame;
        EXPECT_EQ(score_hud()->animated_score, 10) << frame;
    }
    // The hearts ease down toward the energy left after the trial's losses without passing it.
    EXPECT_EQ(p->energy, 7);
    EXPECT_GT(energy_hud()->animated_energy, 7);
    EXPECT_LT(energy_hud()->animated_energy, 7.1);
    EXPECT_DOUBLE_EQ(energy_hud()->damage_flash_timer, 0);

    std::vector<double> shown;
    for (int frame = 0; frame < 24; ++frame) {
        engine::run_frame();
        shown.push_back(score_hud()->animated_score);
    }
    engine::draw_record_stop();
    EXPECT_NEAR(energy_hud()->animated_energy, 7, 1e-3);
    ASSERT_TRUE(Trial->result);
    EXPECT_EQ(Trial->state, TS_DONE);
    EXPECT_EQ(outcome.promise->state(), PromiseState::fulfilled);
    // The result is made in the trial's Step, after the score display's of the same frame.
    EXPECT_EQ(shown.front(), 10);
    EXPECT_EQ(shown.back(), 12);
    int moves = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (shown[i] == shown[i - 1]) continue;
        EXPECT_DOUBLE_EQ(shown[i] - shown[i - 1], 0.5);
        ++moves;
    }
    EXPECT_EQ(moves, 4);
}

}  // namespace
}  // namespace qm
