#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../startup/render_support.h"
#include "engine/global_random.h"
#include "engine/text/font.h"
#include "hud_world.h"
#include "startup/localization.h"

namespace qm {
namespace {

// The HUD world riding along with the canvas fixture.
struct World : test::hud::HudWorld {
    void TestBody() override {}
};

// A played trial's GUI over a plain world, at the canvas's size: the time bar (wider than the canvas, so its
// middle shows) four tenths full, 2.5 of 5 hearts, and the session's total of 12.50 under its label.
class HudRender : public test::OffscreenCanvas {
protected:
    std::string golden_dir() const override { return std::string(QM_SOURCE_DIR) + "/tests/hud/golden"; }

    void SetUp() override {
        test::OffscreenCanvas::SetUp();
        saved_language_ = ActiveLanguage;
        ActiveLanguage = std::make_shared<const Language>(
            std::map<std::string, std::string, std::less<>>{{"Hud_TotalScore", "Total score"}});
        world_.trial(false, 12.5);
        Trial->ticker.spent_ticks = Trial->max_ticks * 0.4;
        auto p = world_.player(5, 2.5);
        hearts_ = world_.energy_hud();
        hearts_->player = p->id();
        hearts_->animated_energy = 2.5;
    }
    void TearDown() override {
        ActiveLanguage = saved_language_;
        test::OffscreenCanvas::TearDown();
    }

    // The GUI phases of one frame, in their order.
    void draw_gui() {
        world_.time_hud()->on_draw_gui();
        hearts_->on_draw_gui();
        world_.score_hud()->on_draw_gui_end();
        engine::draw_set_halign(engine::fa_left);
        engine::draw_set_font(-1);
    }

    World world_;
    std::shared_ptr<obj_trial_energy_hud> hearts_;
    std::shared_ptr<const Language> saved_language_;
};

TEST_F(HudRender, TimeBarHeartsAndTotalScore) {
    draw_gui();
    expect_matches("hud_frame");
}

// In a blinking step of a flash the hearts are flat grey, shaken and, where they hold energy, swollen.
TEST_F(HudRender, HeartsBlinkingDuringAFlash) {
    engine::random_set_seed(3);  // the shake
    hearts_->damage_flash_timer = 20;
    draw_gui();
    expect_matches("hud_frame_flash");
}

}  // namespace
}  // namespace qm
