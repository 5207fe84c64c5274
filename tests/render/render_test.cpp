// Render tests: scenes drawn in the offscreen mode (a real GL context, no display) and compared with golden
// PNGs in tests/render/golden. A failure keeps the actual picture and a difference picture in
// render_failures/ of the build folder. QM_UPDATE_GOLDENS=1 rewrites the goldens (review them before
// committing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../startup/render_support.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/fx.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/image_io.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/tilemap.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/text_element.h"

using namespace engine;

namespace {

const std::string kGoldenDir = std::string(QM_SOURCE_DIR) + "/tests/render/golden";

class Render : public ::testing::Test {
protected:
    static constexpr int W = 256, H = 192;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(graphics_start({VideoMode::Offscreen, 320, 240, "render"}, error)) << error;
        ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
        draw_reset_state();
        canvas_ = surface_create(W, H);
        ASSERT_GE(canvas_, 0);
        ASSERT_TRUE(surface_set_target(canvas_));
        draw_clear_alpha(colour_make_rgb(40, 44, 52), 1);
    }
    void TearDown() override { graphics_stop(); }

    // Compares the canvas with the golden picture: every channel within 24, and no more than 0.5% of the
    // pixels beyond 6 (rasterisers differ a little at edges).
    void expect_matches(const std::string& name) {
        surface_reset_target();
        qm::test::expect_picture_matches_golden(kGoldenDir, name, W, H, gfx::surface_read_pixels(canvas_, 0, 0, W, H));
    }

    // Colour of one canvas pixel as 0xBBGGRR, and its alpha.
    int pixel(int x, int y, int* alpha = nullptr) {
        const auto p = gfx::surface_read_pixels(canvas_, x, y, 1, 1);
        if (alpha) *alpha = p[3];
        return colour_make_rgb(p[0], p[1], p[2]);
    }

    int canvas_ = -1;
};

TEST_F(Render, SpritesRotatedScaledAndMirrored) {
    draw_sprite_ext(40, 0, 40, 70, 1, 1, 0, c_white, 1);        // player
    draw_sprite_ext(22, 0, 100, 70, 1, 1, 0, c_white, 1);       // AI human
    draw_sprite_ext(11, 0, 170, 70, 1, 1, 0, c_white, 1);       // monster
    draw_sprite_ext(8, 0, 225, 70, 1, 1, 0, c_white, 1);        // food
    draw_sprite_ext(40, 0, 40, 170, 1.5, 1.5, 30, c_white, 1);  // rotated and scaled
    draw_sprite_ext(11, 0, 120, 170, -1, 1, 0, c_white, 0.5);   // mirrored, half transparent
    draw_sprite_ext(20, 0, 180, 170, 2, 2, 0, colour_make_rgb(255, 160, 160), 1);  // tinted rock
    draw_sprite_ext(60, 0, 210, 120, 30, 40, 0, colour_make_rgb(0, 200, 255), 1);  // one-pixel sprite as a box
    expect_matches("sprites");
    // The one-pixel sprite at scale (30, 40) fills exactly x 210..239, y 120..159.
    EXPECT_EQ(pixel(210, 120), colour_make_rgb(0, 200, 255));
    EXPECT_EQ(pixel(239, 159), colour_make_rgb(0, 200, 255));
    EXPECT_NE(pixel(240, 159), colour_make_rgb(0, 200, 255));
    EXPECT_NE(pixel(239, 160), colour_make_rgb(0, 200, 255));
}

TEST_F(Render, ShapesWithAlphaAndCirclePrecision) {
    draw_set_circle_precision(64);
    draw_set_alpha(1);
    draw_rectangle_colour(10, 10, 60, 50, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, false);
    draw_set_colour(0x00FFFF);
    draw_rectangle(70, 10, 120, 50, true);
    draw_set_alpha(0.5);
    draw_circle_colour(160, 40, 30, 0xFF8080, 0xFF8080, false);
    draw_circle_colour(190, 40, 30, 0x80FF80, 0x80FF80, false);
    draw_set_alpha(1);
    draw_ellipse_colour(20, 70, 120, 110, 0x40C0FF, 0x40C0FF, true);
    draw_set_colour(0xFFFFFF);
    draw_line_width(20, 130, 230, 180, 4);
    draw_triangle_colour(150, 120, 240, 130, 190, 175, 0x0000FF, 0x00FF00, 0xFF0000, false);
    draw_roundrect_colour_ext(20, 140, 110, 185, 10, 10, 0x30A0FF, 0x30A0FF, false);
    expect_matches("shapes");
    // The filled rectangle includes its far corner; half-alpha circles mix with the background.
    const int corner = pixel(60, 50);
    EXPECT_LT(colour_red(corner), 30);  // the bottom-right corner's colour is blue
    EXPECT_LT(colour_green(corner), 30);
    EXPECT_GT(colour_blue(corner), 220);
    EXPECT_EQ(pixel(61, 51), colour_make_rgb(40, 44, 52));
    int a = 0;
    const int mixed = pixel(160, 40, &a);
    EXPECT_GT(colour_blue(mixed), 100);
    EXPECT_LT(colour_blue(mixed), 200);
}

TEST_F(Render, SurfaceDrawnBackAtAnOffsetAndInParts) {
    const int inner = surface_create(64, 48);
    ASSERT_TRUE(surface_set_target(inner));
    draw_clear_alpha(0x000000, 0);
    draw_set_colour(0x20C020);
    draw_rectangle(0, 0, 31, 23, false);
    draw_set_colour(0xC02020);
    draw_rectangle(32, 24, 63, 47, false);
    // blending off replaces alpha too: this punches a hole through the surface
    gpu_set_blendenable(false);
    draw_set_alpha(0);
    draw_rectangle(8, 8, 15, 15, false);
    draw_set_alpha(1);
    gpu_set_blendenable(true);
    surface_reset_target();
    draw_surface_ext(inner, 30, 20, 1, 1, 0, c_white, 1);
    draw_surface_ext(inner, 120, 20, 2, 1.5, 0, c_white, 0.6);
    draw_surface_part_ext(inner, 16, 12, 40, 30.5, 30, 120, 2, 2, c_white, 1);
    expect_matches("surface");
    EXPECT_EQ(pixel(30, 20), 0x20C020);
    EXPECT_EQ(pixel(40, 30), colour_make_rgb(40, 44, 52));  // the punched hole shows the canvas
    EXPECT_EQ(pixel(93, 67), 0xC02020);
}

TEST_F(Render, Shader7DrawsASpriteInOneFlatColour) {
    draw_sprite_ext(11, 0, 64, 96, 2, 2, 0, c_white, 1);
    shader_set(7);
    shader_set_uniform_i(shader_get_uniform(7, "u_color"), 0x5555DD);
    draw_sprite_ext(11, 0, 192, 96, 2, 2, 0, c_white, 1);
    shader_reset();
    expect_matches("shader7");
    // Every covered pixel of the right copy is the flat colour; the left keeps the sprite's colours.
    EXPECT_EQ(pixel(192, 90), 0x5555DD);
    EXPECT_NE(pixel(64, 90), 0x5555DD);
}

TEST_F(Render, BlurEffectSoftensOneLayerOnly) {
    const int fx = fx_create("_filter_large_blur");
    ASSERT_GE(fx, 0);
    fx_set_single_layer(fx, true);
    fx_set_parameter(fx, "g_Radius", 2);
    draw_set_colour(0xFFFFFF);
    draw_rectangle(20, 40, 100, 150, false);  // sharp, outside the layer
    fx_begin(fx);
    draw_set_colour(0x000000);
    draw_rectangle(140, 40, 220, 150, false);  // the blurred layer
    fx_end(fx);
    expect_matches("blur");
    // The sharp edge stays sharp; the blurred edge fades over several pixels.
    EXPECT_EQ(pixel(100, 100), 0xFFFFFF);
    EXPECT_EQ(pixel(101, 100), colour_make_rgb(40, 44, 52));
    const int inside = colour_red(pixel(141, 100)), outside = colour_red(pixel(138, 100));
    EXPECT_GT(inside, 2);
    EXPECT_LT(outside, 40);
    fx_destroy(fx);
}

// A layer drawn again as it was reuses its blur and shows the same picture; a layer drawn otherwise, or blurred
// with another radius, is blurred anew and shows what a fresh effect shows. The frame after a change draws the
// layer anew once more: it clears what the changed frame drew.
TEST_F(Render, AnUnchangedLayerReusesItsBlur) {
    // The canvas after one frame of `fx` over a layer holding one rectangle at `x`, and the draw calls it took.
    const auto frame = [&](int fx, double x, double radius, std::size_t* draw_calls = nullptr) {
        fx_set_parameter(fx, "g_Radius", radius);
        draw_clear_alpha(colour_make_rgb(40, 44, 52), 1);
        const std::size_t before = gfx::gl_renderer()->draw_calls();
        fx_begin(fx);
        draw_set_colour(0x000000);
        draw_rectangle(x, 40, x + 60, 150, false);
        fx_end(fx);
        gfx::gl_renderer()->flush();
        if (draw_calls) *draw_calls = gfx::gl_renderer()->draw_calls() - before;
        return gfx::surface_read_pixels(canvas_, 0, 0, W, H);
    };
    const auto fresh = [&](double x, double radius) {
        const int fx = fx_create("_filter_large_blur");
        auto picture = frame(fx, x, radius);
        fx_destroy(fx);
        return picture;
    };
    const int fx = fx_create("_filter_large_blur");
    frame(fx, 40, 2);
    struct Step {
        double x, radius;
        bool reused;
    } steps[] = {{40, 2, false}, {40, 2, true}, {40, 2, true}, {60, 2, false}, {60, 2, false},
                 {60, 2, true},  {60, 3, false}, {60, 3, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "x " << step.x << ", radius " << step.radius);
        std::size_t calls = 0;
        const auto picture = frame(fx, step.x, step.radius, &calls);
        // Reused, only the blurred picture is drawn over the target: one call.
        EXPECT_EQ(calls == 1, step.reused) << calls << " draw calls";
        EXPECT_TRUE(picture == fresh(step.x, step.radius));
    }
    fx_destroy(fx);
}

TEST_F(Render, MarkupTextInTwoColoursWithAnOutline) {
    shader_set(6);
    shader_set_uniform_f(shader_get_uniform(6, "u_vOutlineColor"), {0, 0, 0});
    shader_reset();
    ASSERT_TRUE(scribble_font_bake_shader(font_get_name(6), font_get_name(6) + "_outlined", 6, 0, 1, 1, 1, 1, 0, true));
    TextElement plain("[#dd5555]Red[/c] and white [[1]");
    plain.starting_format(font_get_name(0), 0xFFFFFF).align(0, 0);
    plain.draw(10, 10);
    TextElement outlined("[pin_center]Outlined\n[#55dd55]green[/] [unknown_tag]text");
    outlined.starting_format(font_get_name(6) + "_outlined", 0xFFFFFF).align(1, 0);
    outlined.draw(128, 60);
    TextElement wrapped("one two three four five six seven");
    wrapped.starting_format(font_get_name(7), 0xDDDDDD).wrap(120);
    wrapped.draw(10, 130);
    expect_matches("text");
    EXPECT_EQ(plain.line_count(), 1);
    EXPECT_GE(wrapped.line_count(), 3);
    EXPECT_EQ(outlined.line_count(), 2);
}

// An empty border round baked glyphs widens their images only: the text looks the same and takes the same room.
TEST_F(Render, BakedEmptyBorderWidensGlyphImagesOnly) {
    const std::string font = font_get_name(0);
    ASSERT_TRUE(scribble_font_bake_shader(font, font + "_tight", 6, 0, 1, 1, 1, 1, 0, true));
    ASSERT_TRUE(scribble_font_bake_shader(font, font + "_bordered", 6, 3, 1, 1, 1, 1, 0, true));
    text::FontFace* tight = text::face_by_name(font + "_tight");
    text::FontFace* bordered = text::face_by_name(font + "_bordered");
    ASSERT_TRUE(tight && bordered);
    const text::Glyph a = tight->glyph('A');
    const text::Glyph b = bordered->glyph('A');
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);
    EXPECT_EQ(b.x, a.x - 3);
    EXPECT_EQ(b.advance, a.advance);
    TextElement left("Abc 12");
    left.starting_format(font + "_tight", 0xFFFFFF).align(0, 0);
    left.draw(10, 10);
    TextElement right("Abc 12");
    right.starting_format(font + "_bordered", 0xFFFFFF).align(0, 0);
    right.draw(138, 10);
    int inked = 0;
    for (int y = 8; y < 40; ++y)
        for (int x = 8; x < 120; ++x) {
            ASSERT_EQ(pixel(x, y), pixel(x + 128, y)) << x << "," << y;
            inked += pixel(x, y) != colour_make_rgb(40, 44, 52) ? 1 : 0;
        }
    EXPECT_GT(inked, 50);  // the text is there to compare
}

TEST_F(Render, NineSlicePanelKeepsItsCorners) {
    draw_sprite_ext(35, 0, 10, 10, 200.0 / 64, 100.0 / 64, 0, c_white, 1);
    draw_sprite_ext(47, 0, 20, 130, 150.0 / 48, 40.0 / 48, 0, c_white, 1);
    draw_sprite_ext(7, 0, 180, 130, 60.0 / 48, 50.0 / 48, 0, c_white, 1);
    expect_matches("nineslice");
    // The corners keep their unscaled pixels: the stretched button's corner pixels equal the sprite's.
    const SpriteDef* button = sprite_get(47);
    for (auto [sx, sy] : {std::pair{3, 3}, std::pair{5, 4}}) {
        const uint8_t* p = &button->pixels[(sy * 48 + sx) * 4];
        EXPECT_EQ(pixel(20 + sx, 130 + sy), colour_make_rgb(p[0], p[1], p[2]));
    }
}

TEST_F(Render, GroundTilesAndSurfacesLostAndRemade) {
    Tilemap map;
    map.tileset = 0;
    map.columns = 4;
    map.rows = 3;
    map.cells = {1, 2, 2, 3, 21, 22, 22, 23, 41, 42, 42, 43};
    surface_reset_target();
    const int world = surface_create(256, 192);
    surface_set_target(world);
    draw_clear_alpha(0x301010, 1);
    draw_tilemap(map);
    surface_reset_target();
    surface_set_target(canvas_);
    draw_surface(world, 0, 0);
    expect_matches("tiles");
    surface_lose(world);
    EXPECT_FALSE(surface_exists(world));
    EXPECT_GE(surface_create(256, 192), 0);
}

}  // namespace
