#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/maths.h"
#include "startup/localization.h"
#include "engine/text/font.h"
#include "hud_world.h"

namespace qm {
namespace {

using test::hud::HudWorld;

class TrialHuds : public HudWorld {};

// A played trial makes the host, which makes the three displays and hands them the trial; the trial's Clean Up
// takes all four away. An auto-run has none.
TEST_F(TrialHuds, APlayedTrialMakesItsHudsAndTakesThemAwayWithItself) {
    trial(false, 10);
    ASSERT_TRUE(host());
    const std::vector<engine::InstanceId> huds = {Trial->hud, host()->time_hud, host()->energy_hud,
                                                  host()->score_hud};
    EXPECT_EQ(time_hud()->trial, Trial->id());
    EXPECT_EQ(energy_hud()->trial, Trial->id());
    EXPECT_EQ(score_hud()->trial, Trial->id());
    EXPECT_EQ(score_hud()->animated_score, 10);  // starts at the total, without counting
    EXPECT_EQ(energy_hud()->player, engine::noone);
    for (engine::InstanceId id : huds) EXPECT_TRUE(engine::instance_exists(id)) << id;

    engine::instance_destroy(*Trial);
    for (engine::InstanceId id : huds) EXPECT_FALSE(engine::instance_exists(id)) << id;

    trial(true);
    EXPECT_EQ(Trial->hud, engine::noone);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_trial_hud), 0);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_trial_energy_hud), 0);
}

// Until a player exists the hearts change and draw nothing; then they ease toward its energy by a quarter of the
// difference every step, and stop drawing once it has gone.
TEST_F(TrialHuds, TheHeartsFindThePlayerAndEaseTowardItsEnergy) {
    trial();
    auto hearts = energy_hud();
    hearts->on_step();
    EXPECT_EQ(hearts->animated_energy, 0);
    EXPECT_TRUE(drawn_by([&] { hearts->on_draw_gui(); }).empty());

    auto p = player(5, 4);
    hearts->on_step();
    EXPECT_EQ(hearts->player, p->id());
    EXPECT_DOUBLE_EQ(hearts->animated_energy, 1);
    hearts->on_step();
    EXPECT_DOUBLE_EQ(hearts->animated_energy, 1.75);
    p->energy = 1.75;
    hearts->on_step();
    EXPECT_DOUBLE_EQ(hearts->animated_energy, 1.75);

    engine::instance_destroy(*p);
    hearts->on_step();
    EXPECT_DOUBLE_EQ(hearts->animated_energy, 1.75);
    EXPECT_TRUE(drawn_by([&] { hearts->on_draw_gui(); }).empty());
}

// The player's hurt animation flashes the hearts for 20 steps, a new hurt restarts the flash, other animations
// do not; once the display has gone, the player's hurt reaches nothing.
TEST_F(TrialHuds, APlayerHurtFlashesTheHeartsAndRestartsAFlashUnderWay) {
    trial();
    auto p = player(5, 5);
    auto hearts = energy_hud();
    hearts->on_step();
    p->start_animation(CA_attack, 10, 0);
    EXPECT_EQ(hearts->damage_flash_timer, 0);
    p->start_animation(CA_hurt, 20, 0);
    EXPECT_EQ(hearts->damage_flash_timer, 20);
    for (int i = 0; i < 5; ++i) hearts->on_step();
    EXPECT_EQ(hearts->damage_flash_timer, 15);
    p->start_animation(CA_hurt, 20, 0);
    EXPECT_EQ(hearts->damage_flash_timer, 20);
    for (int i = 0; i < 25; ++i) hearts->on_step();
    EXPECT_EQ(hearts->damage_flash_timer, 0);

    engine::instance_destroy(host()->energy_hud);
    EXPECT_NO_THROW(p->start_animation(CA_hurt, 20, 0));
    EXPECT_EQ(hearts->damage_flash_timer, 0);
}

// An exchange in which the player is taken from flashes the hearts when its loss lands with its outcome bubble;
// with no trial (or an auto-run) there is nothing to flash and nothing fails.
TEST_F(TrialHuds, AnExchangeThatCostsThePlayerEnergyFlashesTheHearts) {
    trial();
    configs->exchange_collaboration_energy_gain = 1;
    configs->exchange_being_ripped_off_energy_gain = -1;
    configs->exchange_ripping_off_energy_gain = 2;
    auto p = human_at(160, 160, engine::obj::obj_human_player);
    auto other = human_at(224, 160);
    p->energy = other->energy = 5;
    p->exchange_action_sampler.clear();
    p->exchange_action_sampler.add(EC_give, 1);
    other->exchange_action_sampler.clear();
    other->exchange_action_sampler.add(EC_take, 1);
    Rng rng(4);
    exchange_with_human(*p, other->id(), 0, rng);
    EXPECT_EQ(energy_hud()->damage_flash_timer, 0);
    for (int frame = 0; frame < 41; ++frame) {
        for (const auto& bubble : engine::instances_of(engine::obj::obj_fx_speech_bubble))
            if (bubble->exists()) bubble->on_end_step();
        engine::instances_collect();
    }
    EXPECT_EQ(p->energy, 4);
    EXPECT_EQ(energy_hud()->damage_flash_timer, 20);

    Trial = nullptr;
    EXPECT_NO_THROW(flash_trial_energy_hud());
    trial(true);
    EXPECT_NO_THROW(flash_trial_energy_hud());
}

// One heart per unit of the maximum (a fractional maximum gives one more), centred at the bottom; full hearts up
// to the shown energy and the left part of the next one cut at its fraction, drawn from its top-left corner.
TEST_F(TrialHuds, HeartsShowWholeAndPartEnergyAroundTheCentre) {
    struct Case {
        double energy_max, animated;
        int hearts, full;
        double part_width;  // -1: no part
        double x0;
    };
    const std::vector<Case> cases = {
        {5, 2.5, 5, 2, 24, 728},   // 800 - 5 * 29 / 2 = 727.5, halves to even
        {5, 3.0, 5, 3, 0, 728},    // the fourth heart's part has no width
        {4.5, 4.5, 5, 4, 24, 735},
        {5, 5, 5, 5, -1, 728},
        {5, 0, 5, 0, 0, 728},
    };
    trial();
    auto p = player(5, 5);
    auto hearts = energy_hud();
    hearts->player = p->id();
    for (const Case& c : cases) {
        p->energy_max = c.energy_max;
        hearts->animated_energy = c.animated;
        const auto drawn = drawn_by([&] { hearts->on_draw_gui(); });
        int empties = 0, fulls = 0, parts = 0;
        for (const engine::DrawRecord& d : drawn) {
            if (d.call == "draw_sprite_ext" && d.args[0] == kHeartEmptySprite) {
                EXPECT_EQ(d.args[2], c.x0 + (empties + 0.5) * 29) << c.animated;
                EXPECT_EQ(d.args[3], 830);
                EXPECT_EQ(d.args[4], 0.5);
                ++empties;
            } else if (d.call == "draw_sprite_ext" && d.args[0] == kHeartFullSprite) {
                ++fulls;
            } else if (d.call == "draw_sprite_part_ext") {
                ++parts;
                EXPECT_EQ(d.args[4], c.part_width) << c.animated;
                EXPECT_EQ(d.args[5], 44);
                EXPECT_EQ(d.args[6], c.x0 + (std::floor(c.animated) + 0.5) * 29 - 24 * 0.5);
                EXPECT_EQ(d.args[7], 830 - 22 * 0.5);
            }
            EXPECT_EQ(d.shader, -1);
        }
        EXPECT_EQ(empties, c.hearts) << c.energy_max << " " << c.animated;
        EXPECT_EQ(fulls, c.full) << c.animated;
        EXPECT_EQ(parts, c.part_width < 0 ? 0 : 1) << c.animated;
    }
}

// During a flash the hearts shake by up to 3 pixels, those that hold energy swell, and the row blinks grey in the
// steps whose timer mod 4 is below 2; the shader is reset afterwards.
TEST_F(TrialHuds, AFlashShakesSwellsAndBlinksTheHearts) {
    trial();
    auto p = player(5, 5);
    auto hearts = energy_hud();
    hearts->player = p->id();
    hearts->animated_energy = 2;
    for (double timer : {20.0, 19.0, 17.0}) {
        hearts->damage_flash_timer = timer;
        const bool blink = std::fmod(timer, 4) < 2;
        const auto drawn = drawn_by([&] { hearts->on_draw_gui(); });
        int i = 0, shader_calls = 0;
        for (const engine::DrawRecord& d : drawn) {
            if (d.call.rfind("shader_", 0) == 0) {
                ++shader_calls;
                continue;
            }
            EXPECT_EQ(d.shader != -1, blink) << timer;
            if (d.args[0] != kHeartEmptySprite) continue;
            EXPECT_LE(std::abs(d.args[2] - (728 + (i + 0.5) * 29)), 3) << timer;
            EXPECT_LE(std::abs(d.args[3] - 830), 3) << timer;
            EXPECT_DOUBLE_EQ(d.args[4], i < 2 ? 0.6 : 0.5) << i;
            ++i;
        }
        EXPECT_EQ(i, 5);
        EXPECT_EQ(shader_calls, blink ? 2 : 0);
        EXPECT_EQ(engine::shader_current(), -1);
    }
}

// The bar's frame always; the fill only once time has passed, from the inner left edge to the elapsed share
// of the inner width (790 by 30 when the time is used up), with its upper half lighter.
TEST_F(TrialHuds, TheTimeBarFillsWithTheElapsedShare) {
    trial();
    const double max_ticks = Trial->max_ticks;
    struct Case {
        double spent;
        double fill_width;  // 0: no fill
    };
    for (const Case& c : {Case{0, 0}, Case{max_ticks / 2, 395}, Case{max_ticks, 790}, Case{max_ticks * 2, 790}}) {
        Trial->ticker.spent_ticks = c.spent;
        const auto drawn = drawn_by([&] { time_hud()->on_draw_gui(); });
        ASSERT_EQ(drawn.size(), c.fill_width > 0 ? 3u : 1u) << c.spent;
        EXPECT_EQ(drawn[0].args[0], kTimeBarFrameSprite);
        EXPECT_EQ(drawn[0].args[2], 400);
        EXPECT_EQ(drawn[0].args[3], 840);
        EXPECT_DOUBLE_EQ(drawn[0].args[4] * engine::sprite_get_width(kTimeBarFrameSprite), 800);
        EXPECT_DOUBLE_EQ(drawn[0].args[5] * engine::sprite_get_height(kTimeBarFrameSprite), 40);
        if (c.fill_width == 0) continue;
        for (std::size_t k : {1u, 2u}) {
            EXPECT_EQ(drawn[k].args[2], 405);
            EXPECT_EQ(drawn[k].args[3], 845);
            EXPECT_DOUBLE_EQ(drawn[k].args[4], c.fill_width) << c.spent;
            EXPECT_DOUBLE_EQ(drawn[k].args[5], k == 1 ? 30 : 15);
            EXPECT_EQ(drawn[k].args[7], k == 1 ? kTimeBarFillColour : kTimeBarHighlightColour);
        }
    }
}

// The shown score holds the previous total during play; once the result is there it moves one increment every
// fourth step toward the new total, from below or above, and lands on it exactly.
TEST_F(TrialHuds, TheScoreCountsToTheNewTotalOnceTheTrialHasAResult) {
    struct Case {
        double trial_score, increment;
        std::vector<double> shown;  // after steps 1, 5, 9, 13
    };
    const std::vector<Case> cases = {
        {2.5, 1, {11, 12, 12.5, 12.5}},
        {-2, 1, {9, 8, 8, 8}},
        {2.5, 5, {12.5, 12.5, 12.5, 12.5}},
    };
    for (const Case& c : cases) {
        trial(false, 10);
        configs->score_animation_increment = c.increment;
        auto score = score_hud();
        for (int i = 0; i < 8; ++i) score->on_step();
        EXPECT_EQ(score->animated_score, 10);
        TrialResult result;
        result.trial_score = c.trial_score;
        Trial->result = result;
        score->score_animation_timer = 0;
        std::vector<double> shown;
        for (int step = 1; step <= 13; ++step) {
            score->on_step();
            if (step % 4 == 1) shown.push_back(score->animated_score);
            if (step % 4 == 2) { EXPECT_EQ(score->score_animation_timer, 2); }
        }
        EXPECT_EQ(shown, c.shown) << c.trial_score << " by " << c.increment;
        // A display made after the result starts at the new total.
        score->initialize(Trial->id());
        EXPECT_EQ(score->animated_score, 10 + c.trial_score);
        engine::instance_destroy(*Trial);
    }
}

// The label's left edge 10 pixels from the left, the number centred under it in the larger font, both light grey;
// the number in the platform's text form.
TEST_F(TrialHuds, TheScoreIsDrawnUnderItsLabelAtTheTopLeft) {
    trial(false, 12.5);
    const auto drawn = drawn_by([&] { score_hud()->on_draw_gui_end(); });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(engine::draw_get_halign(), engine::fa_center);
    EXPECT_EQ(engine::draw_get_valign(), engine::fa_top);
    EXPECT_EQ(engine::draw_get_font(), kScoreNumberFont);
    engine::draw_set_font(kScoreLabelFont);
    const std::string label = localize("Hud_TotalScore");
    const double x = engine::round(10 + engine::string_width(label) / 2);
    EXPECT_EQ(drawn[0].text, label);
    EXPECT_EQ(drawn[0].args[0], x);
    EXPECT_EQ(drawn[0].args[1], 10);
    EXPECT_EQ(drawn[0].font, kScoreLabelFont);
    EXPECT_EQ(drawn[0].args[2], kScoreTextColour);
    EXPECT_EQ(drawn[1].text, "12.50");
    EXPECT_EQ(drawn[1].args[0], x);
    EXPECT_EQ(drawn[1].args[1], 10 + engine::string_height(label));
    EXPECT_EQ(drawn[1].font, kScoreNumberFont);
    engine::draw_set_halign(engine::fa_left);
    engine::draw_set_font(-1);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Displays whose trial has gone (or was never handed to them) draw and change nothing instead of failing.
TEST_F(TrialHuds, DisplaysWithoutATrialDrawAndChangeNothing) {
    auto time = engine::instance_create_depth_as<obj_trial_time_hud>(0, 0, 0, engine::obj::obj_trial_time_hud);
    auto score = engine::instance_create_depth_as<obj_trial_score_hud>(0, 0, 0, engine::obj::obj_trial_score_hud);
    score->animated_score = 4;
    for (int i = 0; i < 8; ++i) score->on_step();
    EXPECT_EQ(score->animated_score, 4);
    EXPECT_TRUE(drawn_by([&] { time->on_draw_gui(); }).empty());
    trial(false, 10);
    time->initialize(Trial->id());
    score->initialize(Trial->id());
    EXPECT_EQ(score->animated_score, 10);
    EXPECT_EQ(drawn_by([&] { time->on_draw_gui(); }).size(), 1u);
    engine::instance_destroy(*Trial);
    EXPECT_TRUE(drawn_by([&] { time->on_draw_gui(); }).empty());
}

}  // namespace
}  // namespace qm
