// Instances drawn by the frame loop in the offscreen mode: a sprite drawn with a negative sub-image shows the
// drawing instance's own frame, each instance its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/platform.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"

using namespace engine;

namespace {

int g_sprite = -1;

// Draws the test sprite at its position with the sub-image it was given.
class FrameDrawer : public Instance {
public:
    double sub_image = -1;
    void on_draw() override { draw_sprite(g_sprite, sub_image, x, y); }
};

// Three frames of 8 by 8 pixels: red, green, blue.
SpriteDef three_colour_sprite() {
    SpriteDef d;
    d.name = "spr_test_frames";
    d.width = d.height = 8;
    d.frames = 3;
    const uint8_t colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (const auto& c : colours)
        for (int i = 0; i < 64; ++i) d.pixels.insert(d.pixels.end(), {c[0], c[1], c[2], 255});
    return d;
}

TEST(InstanceFrame, ANegativeSubImageDrawsTheInstancesOwnFrame) {
    std::string error;
    ASSERT_TRUE(platform_start({VideoMode::Offscreen, 160, 40, "frames", false, 60}, error)) << error;
    g_sprite = sprite_register(-1, three_colour_sprite());
    const ObjectIndex object = obj::obj_food;
    object_register<FrameDrawer>(object);
    rooms_set({RoomDefinition{"rm_frames", 160, 40, 60, {}, {}}});
    room_enter(0);
    struct Case {
        double image_index;
        double sub_image;
        int expected;  // 0xBBGGRR
    } cases[] = {
        {0, -1, colour_make_rgb(255, 0, 0)},
        {1, -1, colour_make_rgb(0, 255, 0)},
        {2.6, -1, colour_make_rgb(0, 0, 255)},   // the whole frame below the index
        {1, 2, colour_make_rgb(0, 0, 255)},      // a sub-image given is drawn as given
        {2, 0, colour_make_rgb(255, 0, 0)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto inst = instance_create_depth_as<FrameDrawer>(static_cast<double>(i) * 20 + 4, 16, 0, object);
        inst->sprite_index = g_sprite;
        inst->image_index = cases[i].image_index;
        inst->image_speed = 0;
        inst->sub_image = cases[i].sub_image;
    }
    application_surface_enable(true);  // the world's picture is read from the application surface
    ASSERT_TRUE(run_frame());
    application_surface_enable(false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto p = gfx::surface_read_pixels(application_surface(), static_cast<int>(i) * 20 + 8, 20, 1, 1);
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(colour_make_rgb(p[0], p[1], p[2]), cases[i].expected)
            << "image_index " << cases[i].image_index << ", sub-image " << cases[i].sub_image;
    }
    instances_end_game();
    instances_collect();
    sprite_delete(g_sprite);
    platform_stop();
}

}  // namespace
