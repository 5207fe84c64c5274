// The drawing helpers: draw calls and state through the recording backend (headless), and pixels in the
// offscreen mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "geometry/draw_helpers.h"

namespace {

// Starts a headless 320 by 200 graphics context and records every draw call. TearDown stops
// recording and resets draw state and shaders before stopping graphics, so no state leaks into the
// next test.
class DrawHelpersHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Headless, 320, 200, "t"}, error)) << error;
        engine::draw_record_start();
    }
    void TearDown() override {
        engine::draw_record_stop();
        engine::draw_reset_state();
        engine::shader_reset();
        engine::graphics_stop();
    }
};

// Each shape helper takes its own alpha, draws with it, then restores the draw alpha that was set
// before, here 0.6.
TEST_F(DrawHelpersHeadless, ShapesPutTheDrawAlphaBack) {
    engine::draw_set_alpha(0.6);
    qm::render_circle(10, 10, 5, 0x0000FF, 0.2, false);
    qm::render_ellipse(0, 0, 10, 4, 0x00FF00, 0.3, true);
    qm::render_rectangle(1, 2, 3, 4, 0xFF0000, 0.4, true);
    qm::render_shadow(100, 50, 20);
    EXPECT_DOUBLE_EQ(engine::draw_get_alpha(), 0.6);
    const auto rec = engine::draw_record_take();
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[0].call, "draw_circle_colour");
    EXPECT_DOUBLE_EQ(rec[0].alpha, 0.2);
    // A circle is recorded with the colour twice, once for each gradient end, and the outline flag
    // last, 0 for false.
    EXPECT_EQ(rec[0].args, (std::vector<double>{10, 10, 5, 0x0000FF, 0x0000FF, 0}));
    EXPECT_DOUBLE_EQ(rec[1].alpha, 0.3);
    EXPECT_EQ(rec[2].call, "draw_rectangle_colour");
    EXPECT_EQ(rec[2].args.back(), 1);  // outlined
    EXPECT_DOUBLE_EQ(rec[2].alpha, 0.4);
    EXPECT_EQ(rec[3].call, "draw_ellipse_colour");
    // render_shadow(100, 50, 20) draws an ellipse from x 80 to 120 and y 40 to 60, half as tall as
    // wide, in grey 0x222222 at alpha 0.33.
    EXPECT_EQ(rec[3].args, (std::vector<double>{80, 40, 120, 60, 0x222222, 0x222222, 0}));
    EXPECT_DOUBLE_EQ(rec[3].alpha, 0.33);
}

// A filled rectangle and a line are drawn as the sprite spr_pixel, stretched and rotated. The
// recorded draw_sprite_ext arguments are sprite, subimage, x, y, x scale, y scale, rotation,
// colour and alpha.
TEST_F(DrawHelpersHeadless, SpriteBasedShapes) {
    engine::draw_set_alpha(0.7);
    qm::render_rectangle(4, 6, 10, 9, 0x123456, 0.5, false);
    EXPECT_DOUBLE_EQ(engine::draw_get_alpha(), 0.7);
    qm::render_line(3, 3, 3, 3, 2, 0, 1);
    qm::render_line(0, 0, 0, 10, 2, 0, 1);
    auto rec = engine::draw_record_take();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].call, "draw_sprite_ext");
    // From (4, 6) to (10, 9): x scale 10 - 4 = 6 and y scale 9 - 6 = 3.
    EXPECT_EQ(rec[0].args, (std::vector<double>{qm::spr_pixel, 0, 4, 6, 6, 3, 0, 0x123456, 0.5}));
    EXPECT_EQ(rec[1].args[4], 0);  // equal end points: length 0
    EXPECT_EQ(rec[1].args[6], 0);  // and direction 0
    EXPECT_EQ(rec[2].args[4], 10);
    EXPECT_EQ(rec[2].args[6], 270);  // downwards, as angles turn counter-clockwise on screen
}

TEST_F(DrawHelpersHeadless, NineSliceAndOutlinedSprites) {
    engine::SpriteDef def;
    def.name = "spr_test_frame";
    def.width = 16;
    def.height = 8;
    def.pixels.assign(16 * 8 * 4, 255);
    const int spr = engine::sprite_register(-1, def);
    // The frame 10, 20 to 26, 28 is 16 by 8, the sprite's own size, so the result is one
    // draw_sprite_ext at scale 1, 1.
    qm::draw_nine_slice(spr, 0, 10, 20, 26, 28, 0, engine::c_white, 1);
    // A 48 by 4 frame over the 16 by 8 sprite gives scales 3 and 0.5; rotation, colour and alpha
    // pass through unchanged.
    qm::draw_nine_slice(spr, 1, 0, 0, 48, 4, 90, 0x00FF00, 0.5);
    auto rec = engine::draw_record_take();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].args, (std::vector<double>{static_cast<double>(spr), 0, 10, 20, 1, 1, 0, engine::c_white, 1}));
    EXPECT_EQ(rec[1].args, (std::vector<double>{static_cast<double>(spr), 1, 0, 0, 3, 0.5, 90, 0x00FF00, 0.5}));

    // Outline thickness 3 gives four copies offset left, right, up and down by 3 under the flat
    // colour shader. Then the sprite itself is drawn at 50, 60 with no shader.
    qm::draw_sprite_outlined(spr, 0, 50, 60, 2, 2, 0, engine::c_white, 1, 0x0000FF, 3);
    rec.clear();
    for (const auto& r : engine::draw_record_take())
        if (r.call == "draw_sprite_ext") rec.push_back(r);
    ASSERT_EQ(rec.size(), 5u);
    const double expected[5][2] = {{47, 60}, {53, 60}, {50, 57}, {50, 63}, {50, 60}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rec[i].args[2], expected[i][0]);
        EXPECT_EQ(rec[i].args[3], expected[i][1]);
        EXPECT_EQ(rec[i].shader, i < 4 ? qm::sh_flat_colour : -1);
    }
    // The outline helper leaves no shader set when it returns.
    EXPECT_EQ(engine::shader_current(), -1);
    engine::sprite_delete(spr);
}

TEST_F(DrawHelpersHeadless, ShaderSettersFillTheirUniforms) {
    // The flat colour shader takes the colour as one packed number. The outline shaders below take
    // normalized RGB instead: 0x0000FF becomes 1, 0, 0, since red is the low byte.
    qm::set_color_shader(0x123456);
    EXPECT_EQ(engine::shader_current(), qm::sh_flat_colour);
    EXPECT_EQ(engine::shader_get_uniform_value(engine::shader_get_uniform(qm::sh_flat_colour, "u_color")),
              (std::vector<double>{0x123456}));

    qm::set_outer_outline_color_shader(engine::sprite_get_texture(qm::spr_pixel, 0), 0x0000FF);
    EXPECT_EQ(engine::shader_current(), qm::sh_outline_outer);
    EXPECT_EQ(engine::shader_get_uniform_value(engine::shader_get_uniform(qm::sh_outline_outer, "u_color")),
              (std::vector<double>{1, 0, 0}));

    qm::set_inner_outline_color_shader(engine::sprite_get_texture(qm::spr_pixel, 0), 0);
    EXPECT_EQ(engine::shader_current(), qm::sh_outline_inner);
    EXPECT_EQ(engine::shader_get_uniform_value(engine::shader_get_uniform(qm::sh_outline_inner, "u_onlyOutline")),
              (std::vector<double>{0}));
    EXPECT_EQ(engine::shader_get_uniform_value(engine::shader_get_uniform(qm::sh_outline_inner, "u_color")),
              (std::vector<double>{0, 0, 0}));
    // The third argument switches u_onlyOutline from its default 0 to 1.
    qm::set_inner_outline_color_shader(engine::sprite_get_texture(qm::spr_pixel, 0), 0, true);
    EXPECT_EQ(engine::shader_get_uniform_value(engine::shader_get_uniform(qm::sh_outline_inner, "u_onlyOutline")),
              (std::vector<double>{1}));
}

// Pixels, drawn offscreen into a surface.
class DrawHelpersOffscreen : public ::testing::Test {
protected:
    static constexpr int kSize = 32;
    // Draws into a 32 by 32 surface inside a 64 by 64 offscreen context, with assets loaded first.
    // The surface is cleared to transparent black, so any pixel with alpha above 0 was drawn by
    // the test.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Offscreen, 64, 64, "t"}, error)) << error;
        ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        surface = engine::surface_create(kSize, kSize);
        ASSERT_TRUE(engine::surface_set_target(surface));
        engine::draw_clear_alpha(engine::c_black, 0);
    }
    void TearDown() override {
        engine::draw_reset_state();
        engine::shader_reset();
        engine::graphics_stop();
    }
    // RGBA of the surface, after leaving it as the target.
    std::vector<uint8_t> pixels() {
        // The surface stops being the target before its pixels are read back.
        engine::surface_reset_target();
        return engine::gfx::surface_read_pixels(surface, 0, 0, kSize, kSize);
    }
    // Rows are kSize pixels of four bytes each, so pixel (x, y) starts at byte (y * 32 + x) * 4.
    static const uint8_t* at(const std::vector<uint8_t>& p, int x, int y) { return &p[(y * kSize + x) * 4]; }
    int surface = -1;
};

TEST_F(DrawHelpersOffscreen, AFilledRectangleCoversExactlyItsPixels) {
    engine::draw_set_alpha(0.5);
    // The start corner is inclusive and the end corner exclusive: 4, 6 to 10, 9 covers x 4 to 9
    // and y 6 to 8.
    qm::render_rectangle(4, 6, 10, 9, 0x0000FF, 1, false);  // red
    EXPECT_DOUBLE_EQ(engine::draw_get_alpha(), 0.5);
    const auto p = pixels();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 4 && x < 10 && y >= 6 && y < 9;
            const uint8_t* px = at(p, x, y);
            if (inside) {
                // 0x0000FF lands in the first channel, so the colour's low byte is red.
                EXPECT_EQ(px[0], 255) << x << "," << y;
                EXPECT_EQ(px[1], 0);
                EXPECT_EQ(px[3], 255);  // the helper's alpha, not the draw alpha
            } else {
                EXPECT_EQ(px[3], 0) << x << "," << y;
            }
        }
}

TEST_F(DrawHelpersOffscreen, ALineFillsTheBandBelowIt) {
    // A 2-pixel line from (5, 5) to (15, 5) fills rows 5 and 6, below the line, and columns 5 to
    // 14.
    qm::render_line(5, 5, 15, 5, 2, engine::c_white, 1);
    const auto p = pixels();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 15 && y >= 5 && y < 7;
            EXPECT_EQ(at(p, x, y)[3], inside ? 255 : 0) << x << "," << y;
        }
}

TEST_F(DrawHelpersOffscreen, TheFlatColourShaderFillsASpritesShape) {
    // A plus sign of differently coloured opaque pixels on a transparent square.
    engine::SpriteDef def;
    def.name = "spr_test_plus";
    def.width = def.height = 5;
    def.pixels.assign(5 * 5 * 4, 0);
    auto opaque = [](int x, int y) { return x == 2 || y == 2; };
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (opaque(x, y)) {
                uint8_t* px = &def.pixels[(y * 5 + x) * 4];
                px[0] = static_cast<uint8_t>(40 * x);
                px[1] = static_cast<uint8_t>(40 * y);
                px[2] = 200;
                px[3] = 255;
            }
    const int spr = engine::sprite_register(-1, def);
    // The shader turns every opaque pixel green and keeps transparent pixels transparent, whatever
    // the sprite's own colours.
    qm::set_color_shader(0x00FF00);  // green
    engine::draw_sprite(spr, 0, 3, 4);
    engine::shader_reset();
    const auto p = pixels();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            // The sprite was drawn at (3, 4), so sprite pixel (x, y) lands at (3 + x, 4 + y).
            const uint8_t* px = at(p, 3 + x, 4 + y);
            if (opaque(x, y)) {
                EXPECT_EQ(px[0], 0) << x << "," << y;
                EXPECT_EQ(px[1], 255);
                EXPECT_EQ(px[2], 0);
                EXPECT_EQ(px[3], 255);
            } else {
                EXPECT_EQ(px[3], 0) << x << "," << y;
            }
        }
    engine::sprite_delete(spr);
}

}  // namespace
