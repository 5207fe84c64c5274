// Outlined font baking: the new name is registered, the outline colour reaches the shader, no shader stays set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shader.h"
#include "engine/text/font.h"
#include "geometry/font_baking.h"

namespace {

// Each test runs against a headless 320 by 200 display with the asset directory loaded, so the
// source font can be found by name.
class FontBaking : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // ASSERT_TRUE inside SetUp stops the test with the error text if graphics or assets fail
        // to start.
        ASSERT_TRUE(engine::graphics_start({engine::VideoMode::Headless, 320, 200, "t"}, error)) << error;
        ASSERT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
    }
    void TearDown() override {
        // The shader is reset while graphics are still running, so each test starts with no shader
        // set.
        engine::shader_reset();
        engine::graphics_stop();
    }
    static std::vector<double> outline_colour() {
        // The colour comes back as three channels in the 0 to 1 range, matching the {r, g, b}
        // vectors the tests compare against.
        return engine::shader_get_uniform_value(engine::shader_get_uniform(6, "u_vOutlineColor"));
    }
};

TEST_F(FontBaking, BakesAKnownFontAndSetsTheOutlineColour) {
    ASSERT_TRUE(qm::scribble_custom_font_bake_outline("fnt_menu", "fnt_menu_outlined", 0x000000, true));
    EXPECT_TRUE(engine::font_name_known("fnt_menu_outlined"));
    EXPECT_EQ(outline_colour(), (std::vector<double>{0, 0, 0}));
    // A current shader of -1 shows the bake left no shader set behind it.
    EXPECT_EQ(engine::shader_current(), -1);

    // Colours are BGR: 0x0000FF is pure red.
    ASSERT_TRUE(qm::scribble_custom_font_bake_outline("fnt_menu", "fnt_menu_red_outline", 0x0000FF, false, 1024));
    EXPECT_TRUE(engine::font_name_known("fnt_menu_red_outline"));
    EXPECT_EQ(outline_colour(), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(engine::shader_current(), -1);
}

TEST_F(FontBaking, AnUnknownSourceRegistersNothing) {
    // A failed bake returns false, registers no target name and still leaves no shader set.
    EXPECT_FALSE(qm::scribble_custom_font_bake_outline("fnt_no_such_font", "fnt_never_made", 0x00FF00, true));
    EXPECT_FALSE(engine::font_name_known("fnt_never_made"));
    EXPECT_EQ(engine::shader_current(), -1);
}

}  // namespace
