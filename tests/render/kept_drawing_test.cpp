// Drawing into a surface only when it changed: the kept surface must always end up with the picture the drawing
// makes when done directly, and the drawing is skipped only when nothing that makes the picture changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/kept_drawing.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/surface.h"

using namespace engine;

namespace {

// The size of the target; drawn_directly makes its reference surface the same size, so the two
// pixel vectors compare byte for byte.
constexpr int W = 64, H = 48;

using Scene = std::function<void()>;

// The colour is set on the shared draw state and stays set after the call, so every scene that
// uses this helper sets its own colour again rather than relying on what came before.
void rectangle(double x1, double y1, double x2, double y2, int colour) {
    draw_set_colour(colour);
    draw_rectangle(x1, y1, x2, y2, false);
}

class KeptDrawingTest : public ::testing::Test {
protected:
    // draw_reset_state keeps draw settings left by an earlier test out of this one, and the source
    // surface starts with a known colour so the sampled-surface test can later tell a change from
    // it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(graphics_start({VideoMode::Offscreen, 320, 240, "kept"}, error)) << error;
        ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
        draw_reset_state();
        target_ = surface_create(W, H);
        source_ = surface_create(16, 16);
        ASSERT_GE(target_, 0);
        ASSERT_GE(source_, 0);
        fill_source(0x2020C0);
    }
    void TearDown() override { graphics_stop(); }

    // The target goes back with surface_reset_target, so later drawing no longer lands in the
    // source.
    void fill_source(int colour) {
        surface_set_target(source_);
        draw_clear_alpha(colour, 1);
        surface_reset_target();
    }

    // The scene drawn into the target through the record, on a cleared surface; true when it was done.
    bool draw_kept(const Scene& scene) {
        // The target is set before kept_drawing_begin, so what the record covers is the drawing
        // into target_.
        surface_set_target(target_);
        kept_drawing_begin();
        // The clear is inside the record and drawn_directly clears the same way, so a redrawn
        // target and the reference picture start alike.
        draw_clear_alpha(0, 0);
        scene();
        // record_ outlives the call, and it is what lets a later identical scene be skipped.
        const bool done = kept_drawing_end(record_);
        surface_reset_target();
        return done;
    }

    // The scene's picture drawn directly into a surface of its own.
    static std::vector<uint8_t> drawn_directly(const Scene& scene) {
        // A separate surface is made and freed on each call, so the reference picture never
        // touches target_ or record_; its pixels are read before it is freed.
        const int surface = surface_create(W, H);
        surface_set_target(surface);
        draw_clear_alpha(0, 0);
        scene();
        surface_reset_target();
        auto pixels = gfx::surface_read_pixels(surface, 0, 0, W, H);
        surface_free(surface);
        return pixels;
    }

    std::vector<uint8_t> target_pixels() const { return gfx::surface_read_pixels(target_, 0, 0, W, H); }

    // These stay at -1 until SetUp creates the surfaces, and the asserts there stop the test if
    // creation failed.
    int target_ = -1;
    int source_ = -1;
    KeptDrawing record_;
};

TEST_F(KeptDrawingTest, DrawingIsDoneAgainExactlyWhenSomethingThatMakesThePictureChanged) {
    // In 0xBBGGRR the value 0x2020C0 has red at C0, the strongest channel.
    const Scene red_box = [] { rectangle(4, 4, 20, 20, 0x2020C0); };
    const struct {
        const char* what;
        Scene second;
        // The target is passed by reference, so a case can swap target_ for a newly created
        // surface.
        std::function<void(int& target)> meanwhile;
        bool done_again;
    } cases[] = {
        {"the same drawing", red_box, nullptr, false},
        {"a shape moved by a pixel", [] { rectangle(5, 4, 21, 20, 0x2020C0); }, nullptr, true},
        {"a colour changed", [] { rectangle(4, 4, 20, 20, 0x2020C1); }, nullptr, true},
        {"another sprite", [] { draw_sprite_ext(22, 0, 30, 30, 1, 1, 0, c_white, 1); }, nullptr, true},
        {"the same drawing, the target drawn into meanwhile", red_box,
         [](int& target) {
             // Drawing into the target outside the record changes its contents, so an identical
             // second scene must not be skipped.
             surface_set_target(target);
             rectangle(30, 30, 40, 40, 0x00FF00);
             surface_reset_target();
         },
         true},
        {"the same drawing, the target made again", red_box,
         [](int& target) {
             // A freshly created surface holds none of the kept picture, so the record has to
             // treat this target as changed.
             surface_free(target);
             target = surface_create(W, H);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the record before each case means its first draw has nothing to match and must
        // be done.
        record_ = {};
        ASSERT_TRUE(draw_kept(red_box)) << "a first drawing is always done";
        // This runs outside any record, between the two kept drawings.
        if (c.meanwhile) c.meanwhile(target_);
        // Whether or not the second drawing was skipped, the target must end up holding the direct
        // picture of the second scene.
        EXPECT_EQ(draw_kept(c.second), c.done_again);
        EXPECT_EQ(target_pixels(), drawn_directly(c.second));
    }
}

TEST_F(KeptDrawingTest, ASampledSurfaceThatChangedHasTheDrawingDoneAgain) {
    // The scene samples source_, so the record must notice when that surface's contents change
    // even though the calls stay the same.
    const Scene copy = [this] { draw_surface_ext(source_, 10, 10, 1, 1, 0, c_white, 1); };
    ASSERT_TRUE(draw_kept(copy));
    EXPECT_FALSE(draw_kept(copy));
    fill_source(0x20C020);
    EXPECT_TRUE(draw_kept(copy));
    EXPECT_EQ(target_pixels(), drawn_directly(copy));
    // Pixel (12, 12) falls inside the 16 by 16 copy placed at (10, 10), so it shows the source's
    // new fill colour.
    const auto pixel = gfx::surface_read_pixels(target_, 12, 12, 1, 1);
    EXPECT_EQ(colour_make_rgb(pixel[0], pixel[1], pixel[2]), 0x20C020);
}

TEST_F(KeptDrawingTest, WhatNeedsTheDrawingDoneSoFarGetsItInOrder) {
    // Each scene needs, halfway, what it has drawn so far (or frees what it sampled, or draws on with a uniform
    // changed under the kept batches); the halfway picture must show the box at (5, 5), and the end picture is the
    // direct one.
    const int elsewhere = surface_create(W, H);
    // Each scene fills this halfway; (5, 5) lies inside first_box, which spans 2 to 12, and inside
    // the 16 by 16 sampled copy at the origin, and both are 0xC02020.
    std::vector<uint8_t> halfway;
    const auto first_box = [] { rectangle(2, 2, 12, 12, 0xC02020); };
    const auto last_box = [] { rectangle(50, 40, 60, 46, 0x20C0C0); };
    const struct {
        const char* what;
        Scene scene;
    } cases[] = {
        {"read back",
         [&] {
             first_box();
             // Reading the target in the middle of a recording needs the box drawn so far to
             // already be on it.
             halfway = gfx::surface_read_pixels(surface_get_target(), 0, 0, W, H);
             last_box();
         }},
        {"drawn into another surface",
         [&] {
             // The target's id is taken before the switch to elsewhere, so the partly drawn
             // picture can be copied from it.
             const int drawn = surface_get_target();
             first_box();
             surface_set_target(elsewhere);
             draw_clear_alpha(0, 0);
             draw_surface_ext(drawn, 0, 0, 1, 1, 0, c_white, 1);
             surface_reset_target();
             halfway = gfx::surface_read_pixels(elsewhere, 0, 0, W, H);
             last_box();
         }},
        {"a sampled surface freed",
         [&] {
             // The sampled surface is freed right after it is drawn, so its picture must already
             // be in the target when the readback follows.
             const int sampled = surface_create(16, 16);
             surface_set_target(sampled);
             draw_clear_alpha(0xC02020, 1);
             surface_reset_target();
             draw_surface_ext(sampled, 0, 0, 1, 1, 0, c_white, 1);
             surface_free(sampled);
             halfway = gfx::surface_read_pixels(surface_get_target(), 0, 0, W, H);
             last_box();
         }},
        {"a uniform changed between two sprites",
         [&] {
             first_box();
             // This case draws no last box; it checks that each sprite is drawn with the uniform
             // value that was set when it was drawn.
             shader_set(7);
             shader_set_uniform_i(shader_get_uniform(7, "u_color"), 0x5555DD);
             draw_sprite_ext(15, 0, 24, 30, 1, 1, 0, c_white, 1);
             shader_set_uniform_i(shader_get_uniform(7, "u_color"), 0x55DD55);
             draw_sprite_ext(15, 0, 44, 30, 1, 1, 0, c_white, 1);
             shader_reset();
             halfway = gfx::surface_read_pixels(surface_get_target(), 0, 0, W, H);
         }},
    };
    // Pixels are row-major RGBA, 4 bytes each: (5, 5) is at (5 * 64 + 5) * 4 = 1300.
    const auto colour_at = [](const std::vector<uint8_t>& pixels, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * W + x) * 4;
        return colour_make_rgb(pixels[at], pixels[at + 1], pixels[at + 2]);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record_ = {};
        EXPECT_TRUE(draw_kept(c.scene));
        EXPECT_EQ(colour_at(halfway, 5, 5), 0xC02020);
        EXPECT_EQ(target_pixels(), drawn_directly(c.scene));
    }
    // The two sprites keep their own colours.
    const auto pixels = target_pixels();
    EXPECT_EQ(colour_at(pixels, 24, 30), 0x5555DD);
    EXPECT_EQ(colour_at(pixels, 44, 30), 0x55DD55);
    surface_free(elsewhere);
}

TEST_F(KeptDrawingTest, AKeptSurfaceInsideAnotherRedrawsBothWhenTheInnerOneChanged) {
    // As a menu composes its sections: the inner surface kept, drawn into the outer one, which is kept too.
    const int inner = surface_create(32, 24);
    KeptDrawing inner_record;
    int colour = 0xC02020;
    const Scene outer_scene = [&] {
        // draw_kept has left target_ as the target; this switches to the inner surface, which has
        // its own record, and switches back before drawing inner into the outer picture.
        surface_reset_target();
        surface_set_target(inner);
        kept_drawing_begin();
        draw_clear_alpha(0, 0);
        rectangle(0, 0, 15, 15, colour);
        kept_drawing_end(inner_record);
        surface_reset_target();
        surface_set_target(target_);
        draw_surface_ext(inner, 8, 8, 1, 1, 0, c_white, 1);
    };
    ASSERT_TRUE(draw_kept(outer_scene));
    // Both records match, so the inner drawing is skipped and the outer one, which samples the
    // unchanged inner surface, is skipped too.
    EXPECT_FALSE(draw_kept(outer_scene));
    colour = 0x20C020;
    // The captured colour changes the inner scene, so inner is redrawn; because inner's contents
    // changed, the outer drawing that samples it must be done again as well.
    EXPECT_TRUE(draw_kept(outer_scene));
    // (10, 10) lands at (2, 2) of inner, inside the rectangle from 0 to 15.
    const auto pixel = gfx::surface_read_pixels(target_, 10, 10, 1, 1);
    EXPECT_EQ(colour_make_rgb(pixel[0], pixel[1], pixel[2]), 0x20C020);
    surface_free(inner);
}

}  // namespace
