#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/fx.h"
#include "engine/gfx/surface.h"
#include "engine/layer.h"
#include "engine/room.h"
#include "geometry/draw_helpers.h"
#include "presentation/obj_entity_manager.h"
#include "presentation/obj_entity_shadow_renderer.h"
#include "presentation/obj_obstacles_renderer.h"
#include "presentation/obj_rock.h"
#include "presentation/static_world_renderer.h"
#include "world_test_support.h"

namespace qm {
namespace {

using test::PresentationWorld;
using test::ShadowCaster;

using DepthOrdering = PresentationWorld;
using ShadowRenderer = PresentationWorld;
using ObstaclesRenderer = PresentationWorld;

std::vector<std::string> rows_of(int width, int height) { return std::vector<std::string>(height, std::string(width, ' ')); }

std::shared_ptr<ShadowCaster> caster(engine::ObjectIndex object, double x, double y) {
    return engine::instance_create_depth_as<ShadowCaster>(x, y, 7, object);
}

// "Instances" at depth 100 and "InstancesAbove" at 0 over a terrain 10 cells high: depths fall from 100 at the
// top to 0 at the bottom, clamped beyond; a band ranks 32 pixels lower than its own y.
TEST_F(DepthOrdering, DepthFallsFromTopToBottomOfTheTerrain) {
    make_trial(rows_of(4, 10), false);
    struct Case {
        engine::ObjectIndex object;
        double y;
        double depth;
    };
    const std::vector<Case> cases{{engine::obj::obj_creature, 320, 50},  {engine::obj::obj_monster, 0, 100},
                                  {engine::obj::obj_food, 640, 0},       {engine::obj::obj_creature, 700, 0},
                                  {engine::obj::obj_creature, -64, 100}, {engine::obj::obj_obstacles_renderer_layer, 288, 50},
                                  {engine::obj::obj_obstacles_renderer_layer, 608, 0}};
    std::vector<std::shared_ptr<engine::Instance>> made;
    for (const Case& k : cases) made.push_back(engine::instance_create(0, k.y, 7, k.object));
    auto manager = engine::instance_create_depth_as<obj_entity_manager>(0, 0, 0, engine::obj::obj_entity_manager);
    manager->on_step();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_DOUBLE_EQ(made[i]->depth(), cases[i].depth) << i;
    // Something that is not an entity keeps its depth.
    auto other = engine::instance_create(0, 320, 7, engine::obj::obj_fx_attack_hit_effect);
    manager->on_step();
    EXPECT_EQ(other->depth(), 7);
}

// An auto-run, a trial without a terrain and no trial at all leave the depths alone.
TEST_F(DepthOrdering, NothingIsOrderedInAutoRunsOrWithoutATerrain) {
    auto manager = engine::instance_create_depth_as<obj_entity_manager>(0, 0, 0, engine::obj::obj_entity_manager);
    auto entity = caster(engine::obj::obj_creature, 0, 320);
    manager->on_step();
    EXPECT_EQ(entity->depth(), 7);
    make_trial(rows_of(4, 10), true);
    manager->on_step();
    EXPECT_EQ(entity->depth(), 7);
    make_trial(rows_of(4, 10), false);
    entity = caster(engine::obj::obj_creature, 0, 320);
    Trial->terrain = nullptr;
    manager->on_step();
    EXPECT_EQ(entity->depth(), 7);
}

struct Drawn {
    std::string call;
    std::vector<double> args;
    double alpha;
    int target;
};

std::vector<Drawn> take_draws() {
    std::vector<Drawn> out;
    for (const auto& r : engine::draw_record_take())
        if (r.call == "draw_sprite_ext" || r.call == "draw_ellipse_colour" || r.call == "draw_surface_ext" ||
            r.call == "draw_surface_part_ext")
            out.push_back({r.call, r.args, r.alpha, r.target});
    return out;
}

// Foliage shadows (sand-coloured, shrunk on the sides that border holes) and then rock shadows go into the cached
// surface; each frame the surface is drawn, then an ellipse under every creature (following its lunge) and every
// food item.
TEST_F(ShadowRenderer, StaticRectanglesThenMovingEllipses) {
    make_trial({" r    ", "    s ", "xs    ", " x    "}, false);
    auto renderer = engine::instance_create_depth_as<obj_entity_shadow_renderer>(0, 0, 0,
                                                                                   engine::obj::obj_entity_shadow_renderer);
    auto monster = caster(engine::obj::obj_monster, 100, 200);
    auto human = caster(engine::obj::obj_creature, 100, 200);
    human->shadow_radius = 24;
    auto lunging = caster(engine::obj::obj_monster, 100, 200);
    lunging->attack_animation_offset_x = 12;
    lunging->attack_animation_offset_y = -5;
    caster(engine::obj::obj_food, 100, 200);

    engine::draw_record_start();
    renderer->on_step();
    renderer->on_draw();
    const auto draws = take_draws();
    const int surface = renderer->static_shadows_surface;
    ASSERT_TRUE(engine::surface_exists(surface));
    EXPECT_EQ(engine::surface_get_width(surface), 6 * 64);
    EXPECT_EQ(engine::surface_get_height(surface), 4 * 64);
    const int foliage = obj_entity_shadow_renderer::kFoliageColour;
    const std::vector<Drawn> expected{
        // The foliage at (96, 160) has holes to its left and below; the one at (288, 96) has none.
        {"draw_sprite_ext", {spr_pixel, 0, 288 - 30, 96 - 24, 64, 64, 0, double(foliage), 0.75}, 1, surface},
        {"draw_sprite_ext", {spr_pixel, 0, 71, 136, 59, 38, 0, double(foliage), 0.75}, 1, surface},
        {"draw_sprite_ext", {spr_pixel, 0, 67, 8, 63, 64, 0, 0, 0.2}, 1, surface},
        {"draw_surface_ext", {double(surface), 0, 0, 1, 1, 0, double(engine::c_white), 1}, 1, -1},
        {"draw_ellipse_colour", {68, 184, 132, 216, 0, 0, 0}, 0.35, -1},
        {"draw_ellipse_colour", {76, 188, 124, 212, 0, 0, 0}, 0.35, -1},
        {"draw_ellipse_colour", {80, 179, 144, 211, 0, 0, 0}, 0.35, -1},
        {"draw_ellipse_colour", {80, 190, 120, 210, 0, 0, 0}, 0.35, -1},
    };
    ASSERT_EQ(draws.size(), expected.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].call, expected[i].call);
        EXPECT_EQ(draws[i].args, expected[i].args);
        EXPECT_DOUBLE_EQ(draws[i].alpha, expected[i].alpha);
        EXPECT_EQ(draws[i].target == surface, expected[i].target == surface);
    }

    // No change: only the cached surface and the ellipses. A change (several in one frame) rebuilds once.
    renderer->on_draw();
    EXPECT_EQ(take_draws().size(), 5u);
    notify_statics_changed();
    notify_statics_changed();
    renderer->on_step();
    renderer->on_draw();
    EXPECT_EQ(take_draws().size(), 8u);
    renderer->on_draw();
    EXPECT_EQ(take_draws().size(), 5u);
    // A lost surface is rebuilt at the next draw.
    engine::surface_lose(renderer->static_shadows_surface);
    renderer->on_draw();
    EXPECT_EQ(take_draws().size(), 8u);
    engine::draw_record_stop();
}

// It shows only in the trial room and never in an auto-run; when the trial room starts it moves onto "Shadows"
// and gives that layer the blur, unless the layer already has an effect.
TEST_F(ShadowRenderer, VisibleOnlyInPlayedTrialRoomsAndOnTheBlurredLayer) {
    auto renderer = engine::instance_create_depth_as<obj_entity_shadow_renderer>(0, 0, 0,
                                                                                   engine::obj::obj_entity_shadow_renderer);
    const engine::LayerId shadows = engine::layer_get_id("Shadows");
    renderer->on_room_start();
    EXPECT_EQ(renderer->layer(), shadows);
    const int fx = engine::layer_get_fx(shadows);
    ASSERT_NE(fx, -1);
    EXPECT_EQ(engine::fx_get_name(fx), "_filter_large_blur");
    EXPECT_EQ(engine::fx_get_parameter(fx, "g_Radius"), std::vector<double>{2});
    EXPECT_TRUE(engine::fx_get_single_layer(fx));
    renderer->on_room_start();
    EXPECT_EQ(engine::layer_get_fx(shadows), fx);  // kept, not replaced

    renderer->on_step();
    EXPECT_TRUE(renderer->visible);
    make_trial(rows_of(2, 2), true);
    renderer->on_step();
    EXPECT_FALSE(renderer->visible);
    make_trial(rows_of(2, 2), false);
    engine::room_enter(engine::room_init);
    renderer->on_step();
    EXPECT_FALSE(renderer->visible);
}

// A 20 x 12 terrain gives a surface 1280 wide and 12 bands of 147.2, one per row at the row's top; a rock at
// cell (5, 2) is drawn on the surface with its anchor at (352, 368), which band 2 shows back at room y 160.
TEST_F(ObstaclesRenderer, BandsPerRowAndAnchorsMappedIntoThem) {
    std::vector<std::string> rows = rows_of(20, 12);
    rows[2][5] = 'r';
    make_trial(rows, false);
    auto renderer = engine::instance_create_depth_as<obj_obstacles_renderer>(0, 0, 0, engine::obj::obj_obstacles_renderer);
    const auto rocks = all_of<obj_rock>(engine::obj::obj_rock);
    ASSERT_EQ(rocks.size(), 1u);
    engine::draw_record_start();
    rocks[0]->draw(352, 368);
    std::vector<Drawn> direct = take_draws();
    ASSERT_FALSE(direct.empty());

    renderer->on_step();
    renderer->on_draw();
    const std::vector<Drawn> built = take_draws();
    EXPECT_EQ(engine::surface_get_width(renderer->surface), 1280);
    EXPECT_NEAR(engine::surface_get_height(renderer->surface), 12 * 147.2, 1);
    ASSERT_EQ(built.size(), direct.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].args, direct[i].args) << i;
        EXPECT_EQ(built[i].target, renderer->surface) << i;
    }
    ASSERT_EQ(renderer->layers.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        auto band = engine::instance_get_as<obj_obstacles_renderer_layer>(renderer->layers[i]);
        ASSERT_TRUE(band);
        EXPECT_EQ(band->y, i * 64);
        EXPECT_NEAR(band->surf_rect.y1, i * 147.2, 1e-9);
        EXPECT_NEAR(band->surf_rect.get_height(), 147.2, 1e-9);
        EXPECT_EQ(band->surf_rect.get_width(), 1280);
    }
    auto band2 = engine::instance_get_as<obj_obstacles_renderer_layer>(renderer->layers[2]);
    band2->on_draw();
    const auto shown = take_draws();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].call, "draw_surface_part_ext");
    ASSERT_EQ(shown[0].args.size(), 11u);
    EXPECT_NEAR(shown[0].args[2], 294.4, 1e-9);  // source top
    EXPECT_NEAR(shown[0].args[6], 128 - 41.6, 1e-9);  // shown from room y 86.4
    // The anchor's place in the strip, put back on screen: room y 160.
    EXPECT_NEAR(shown[0].args[6] + (368 - shown[0].args[2]), 160, 1e-9);

    // No change: no rebuild. Several changes in one frame: one rebuild, with new bands; a rock off the terrain has no
    // band and is left out.
    const std::vector<engine::InstanceId> first_bands = renderer->layers;
    renderer->on_draw();
    EXPECT_TRUE(take_draws().empty());
    engine::instance_create_depth_as<obj_rock>(-200, 5000, 0, engine::obj::obj_rock);
    notify_statics_changed();
    notify_statics_changed();
    renderer->on_step();
    renderer->on_draw();
    EXPECT_EQ(take_draws().size(), direct.size());
    EXPECT_EQ(renderer->layers.size(), 12u);
    EXPECT_NE(renderer->layers, first_bands);
    for (const engine::InstanceId old : first_bands) EXPECT_FALSE(engine::instance_exists(old));
    engine::draw_record_stop();
}

// A terrain of another height replaces the bands and resizes the surface; outside the trial room and in auto-runs
// the renderer is hidden; Clean Up frees the surface and the bands.
TEST_F(ObstaclesRenderer, FollowsTheTerrainHidesOutsidePlayedTrialsAndCleansUp) {
    make_trial(rows_of(3, 4), false);
    auto renderer = engine::instance_create_depth_as<obj_obstacles_renderer>(0, 0, 0, engine::obj::obj_obstacles_renderer);
    renderer->on_step();
    EXPECT_TRUE(renderer->visible);
    renderer->on_draw();
    EXPECT_EQ(renderer->layers.size(), 4u);
    make_trial(rows_of(5, 7), false);
    notify_statics_changed();
    renderer->on_step();
    renderer->on_draw();
    EXPECT_EQ(renderer->layers.size(), 7u);
    EXPECT_EQ(engine::surface_get_width(renderer->surface), 5 * 64);
    EXPECT_EQ(engine::instance_number(engine::obj::obj_obstacles_renderer_layer), 7);

    make_trial(rows_of(3, 4), true);
    renderer->on_step();
    EXPECT_FALSE(renderer->visible);
    make_trial(rows_of(3, 4), false);
    engine::room_enter(engine::room_init);
    renderer->on_step();
    EXPECT_FALSE(renderer->visible);

    const int surface = renderer->surface;
    engine::instance_destroy(*renderer);
    EXPECT_FALSE(engine::surface_exists(surface));
    EXPECT_EQ(engine::instance_number(engine::obj::obj_obstacles_renderer_layer), 0);
}

}  // namespace
}  // namespace qm
