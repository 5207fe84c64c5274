#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/animcurve.h"
#include "engine/gfx/draw_record.h"
#include "engine/layer.h"
#include "geometry/draw_helpers.h"
#include "presentation/fx_attack_hit_effect.h"
#include "presentation/fx_heart_transfer.h"
#include "presentation/obj_creature_death_animation.h"
#include "world_test_support.h"

namespace qm {
namespace {

using test::PresentationWorld;
using test::ShadowCaster;

using DeathAnimation = PresentationWorld;
using HitEffect = PresentationWorld;
using HeartTransfer = PresentationWorld;

std::shared_ptr<obj_creature_death_animation> death_figure(double xscale) {
    auto figure = engine::instance_create_depth_as<obj_creature_death_animation>(
        100, 200, 7, engine::obj::obj_creature_death_animation);
    figure->initialize(44, xscale);
    return figure;
}

// The figure shows the dead sprite facing the creature's side at unit size, rises and turns by 5/k in its k-th
// Step (mirrored figures turn clockwise), blinks three Steps on and three off, and goes in its 30th Step.
TEST_F(DeathAnimation, RisesTurnsBlinksAndGoesInItsThirtiethStep) {
    const std::set<int> shown{1, 2, 6, 7, 8, 12, 13, 14, 18, 19, 20, 24, 25, 26};
    for (const double creature_xscale : {2.5, -0.75}) {
        SCOPED_TRACE(creature_xscale);
        auto figure = death_figure(creature_xscale);
        const double side = creature_xscale > 0 ? 1 : -1;
        EXPECT_EQ(figure->sprite_index, 44);
        EXPECT_EQ(figure->image_xscale, side);
        EXPECT_EQ(figure->depth(), 7);
        double rise = 0;
        for (int step = 1; step <= 29; ++step) {
            figure->on_step();
            ASSERT_TRUE(figure->exists()) << step;
            rise += 5.0 / step;
            EXPECT_NEAR(200 - figure->y, rise, 1e-9) << step;
            EXPECT_NEAR(figure->image_angle, side * rise, 1e-9) << step;
            EXPECT_EQ(figure->image_alpha, shown.count(step) ? 1 : 0) << step;
        }
        EXPECT_NEAR(rise, 19.8, 0.05);
        figure->on_step();
        EXPECT_FALSE(figure->exists());
    }
}

// A played trial gets one effect per call on the effects layer, tinted red at a rotation in [0, 360); an auto-run
// gets none.
TEST_F(HitEffect, MadeOnTheEffectsLayerExceptInAutoRuns) {
    make_trial({"   "}, true);
    EXPECT_EQ(fx_create_attack_hit_effect(10, 20), engine::noone);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_attack_hit_effect), 0);

    make_trial({"   "}, false);
    std::set<double> angles;
    for (int i = 0; i < 8; ++i) {
        const engine::InstanceId made = fx_create_attack_hit_effect(10, 20);
        auto effect = engine::instance_get_as<obj_fx_attack_hit_effect>(made);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->x, 10);
        EXPECT_EQ(effect->y, 20);
        EXPECT_EQ(effect->layer(), engine::layer_get_id("InstancesAbove"));
        EXPECT_EQ(effect->image_blend, 5592541);
        EXPECT_GE(effect->image_angle, 0);
        EXPECT_LT(effect->image_angle, 360);
        angles.insert(effect->image_angle);
    }
    EXPECT_GT(angles.size(), 1u);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_attack_hit_effect), 8);
}

// Life: destroyed in the twentieth Step, never drawn with life 0; the enlarged flash counts 5 down to 0 and
// stops there. Each draw goes white for remainders 2, 1, 0 of life mod 6 and adds the double-size white copy
// while the flash timer is above 0.
TEST_F(HitEffect, LivesTwentyStepsAndFlashesInThrees) {
    make_trial({"   "}, false);
    auto effect = engine::instance_get_as<obj_fx_attack_hit_effect>(fx_create_attack_hit_effect(50, 60));
    ASSERT_TRUE(effect);
    effect->sprite_index = 9;
    // The default drawing shows up in the record as "draw_self".
    engine::set_draw_self_hook([](engine::Instance&) { engine::draw_record("draw_self", {}); });
    engine::draw_record_start();
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        const double flash_before = effect->initial_flash_timer;
        effect->on_step();
        if (step == 20) {
            EXPECT_FALSE(effect->exists());
            break;
        }
        ASSERT_TRUE(effect->exists());
        EXPECT_EQ(effect->life_timer, 20 - step);
        EXPECT_EQ(effect->initial_flash_timer, std::max(0.0, flash_before - 1));
        engine::draw_record_take();
        effect->on_draw();
        const auto records = engine::draw_record_take();
        const bool white = static_cast<int>(effect->life_timer) % 6 < 3;
        std::vector<std::string> calls;
        for (const auto& r : records)
            calls.push_back(r.call == "shader_set" ? "set" + std::to_string(static_cast<int>(r.args[0])) : r.call);
        std::vector<std::string> expected;
        if (white) expected = {"set" + std::to_string(sh_flat_colour), "draw_self", "shader_reset"};
        else expected = {"draw_self"};
        if (effect->initial_flash_timer > 0)
            expected.insert(expected.end(), {"set" + std::to_string(sh_flat_colour), "draw_sprite_ext", "shader_reset"});
        EXPECT_EQ(calls, expected) << "life " << effect->life_timer;
        for (const auto& r : records) {
            if (r.call != "draw_sprite_ext") continue;
            EXPECT_EQ(r.shader, sh_flat_colour);
            EXPECT_EQ((std::vector<double>(r.args.begin(), r.args.begin() + 7)),
                      (std::vector<double>{9, effect->image_index, 50, 60, 2, 2, effect->image_angle}));
        }
    }
    engine::draw_record_stop();
    engine::set_draw_self_hook(nullptr);
}

struct Path {
    std::shared_ptr<ShadowCaster> source, target;
};

// A heart flies along the path between points 20 below the creatures' box centres, moved by its offset, on the
// progress curve from t = 1/40 in its first Step to t = 1 in its fortieth, sized 0 to 0.4 by the size curve, and
// goes in its forty-first. A target that dies leaves its end where it was last seen.
TEST_F(HeartTransfer, FliesOnTheCurvesAndKeepsTheLastSeenEnd) {
    engine::animcurve_register(0, {"progress", {{"p", engine::AnimCurveType::Linear, {{0, 0}, {1, 1}}}}});
    engine::animcurve_register(3, {"size", {{"s", engine::AnimCurveType::Linear, {{0, 0}, {0.5, 1}, {1, 0.5}}}}});
    make_trial({"   "}, false);
    auto source = engine::instance_create_depth_as<ShadowCaster>(100, 100, 0, engine::obj::obj_creature);
    auto target = engine::instance_create_depth_as<ShadowCaster>(500, 300, 0, engine::obj::obj_creature);
    fx_create_heart_transfer(source->id(), target->id());
    auto hearts = all_of<obj_fx_heart_transfer>(engine::obj::obj_fx_heart_transfer);
    ASSERT_EQ(hearts.size(), 1u);
    auto heart = hearts[0];
    EXPECT_EQ(heart->x, 100);
    EXPECT_EQ(heart->image_xscale, 0);
    EXPECT_EQ(heart->layer(), engine::layer_get_id("InstancesAbove"));
    EXPECT_GE(heart->offset_x, -10);
    EXPECT_LE(heart->offset_x, 10);
    EXPECT_EQ(heart->offset_x, std::floor(heart->offset_x));

    // Without sprites a box is the point itself: the path runs from (100, 120) to (500, 320).
    for (int step = 1; step <= 40; ++step) {
        SCOPED_TRACE(step);
        if (step == 21) {
            target->x = 700;  // seen once more, then gone
            heart->on_step();
            engine::instance_destroy(*target);
            continue;
        }
        heart->on_step();
        ASSERT_TRUE(heart->exists());
        const double t = step / 40.0;
        const double x2 = step < 21 ? 500 : 700;
        EXPECT_NEAR(heart->x, 100 + (x2 - 100) * t + heart->offset_x, 1e-9);
        EXPECT_NEAR(heart->y, 120 + 200 * t + heart->offset_y, 1e-9);
        const double size = t <= 0.5 ? t * 2 : 1 - (t - 0.5);
        EXPECT_NEAR(heart->image_xscale, 0.4 * size, 1e-9);
        EXPECT_EQ(heart->image_yscale, heart->image_xscale);
    }
    heart->on_step();
    EXPECT_FALSE(heart->exists());
    engine::animcurves_clear();

    make_trial({"   "}, true);
    fx_create_heart_transfer(source->id(), source->id());
    EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_heart_transfer), 0);
}

// A heart starts at its source: asked for after the source has gone, none is made (and nothing reads the gone source).
TEST_F(HeartTransfer, NoneIsMadeWhenItsSourceHasGone) {
    make_trial({"   "}, false);
    auto source = engine::instance_create_depth_as<ShadowCaster>(100, 100, 0, engine::obj::obj_creature);
    auto target = engine::instance_create_depth_as<ShadowCaster>(500, 300, 0, engine::obj::obj_creature);
    engine::instance_destroy(*source);
    fx_create_heart_transfer(source->id(), target->id());
    EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_heart_transfer), 0);
    fx_create_heart_transfer(target->id(), target->id());
    EXPECT_EQ(engine::instance_number(engine::obj::obj_fx_heart_transfer), 1);
}

}  // namespace
}  // namespace qm
