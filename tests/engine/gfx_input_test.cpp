// Input latched once per frame, and the text kit's layout measured headless.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/graphics.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/text/font.h"
#include "engine/text/text_element.h"

using namespace engine;

// A press and release within one frame both latch as edges, while the held state ends up false. A
// second latch with no events in between clears both edges.
TEST(Input, PressAndReleaseInOneFrameBothRegister) {
    input_reset();
    input_key_event(vk_space, true);
    input_key_event(vk_space, false);
    input_mouse_button_event(mb_left, true);
    input_mouse_button_event(mb_left, false);
    input_latch();
    EXPECT_TRUE(keyboard_check_pressed(vk_space));
    EXPECT_TRUE(keyboard_check_released(vk_space));
    EXPECT_FALSE(keyboard_check(vk_space));
    EXPECT_TRUE(mouse_check_button_pressed(mb_left));
    EXPECT_TRUE(mouse_check_button_released(mb_left));
    EXPECT_FALSE(mouse_check_button(mb_left));
    input_latch();  // nothing happened since: the edges are gone
    EXPECT_FALSE(keyboard_check_pressed(vk_space));
    EXPECT_FALSE(mouse_check_button_released(mb_left));
}

// keyboard_clear removes both the press edge and the held state, but only until the next latch.
// Left control counts as vk_control, and any held key counts as vk_anykey.
TEST(Input, HeldKeysEdgesOnceAndClearLastsTheFrame) {
    input_reset();
    input_key_event('D', true);
    input_key_event(vk_lcontrol, true);
    input_latch();
    EXPECT_TRUE(keyboard_check_pressed('D'));
    EXPECT_TRUE(keyboard_check(vk_control));
    EXPECT_TRUE(keyboard_check(vk_anykey));
    keyboard_clear('D');
    EXPECT_FALSE(keyboard_check_pressed('D'));
    EXPECT_FALSE(keyboard_check('D'));
    input_latch();
    EXPECT_TRUE(keyboard_check('D'));  // still physically down: held again next frame, no new edge
    EXPECT_FALSE(keyboard_check_pressed('D'));
    input_key_event(vk_lcontrol, false);
    input_latch();
    EXPECT_FALSE(keyboard_check(vk_control));
    EXPECT_TRUE(keyboard_check_released(vk_control));
}

// Wheel events between two latches register once. With a GUI of 1600x900 over an 800x450 window,
// mouse coordinates double in GUI space: (400, 225) maps to (800, 450). Setting the GUI size to -1
// puts the default back for later tests.
TEST(Input, WheelCountsOncePerFrameAndMouseMapsToGui) {
    std::string error;
    ASSERT_TRUE(graphics_start({VideoMode::Headless, 800, 450, "t"}, error));
    display_set_gui_size(1600, 900);
    input_mouse_wheel(1);
    input_mouse_wheel(2);
    input_mouse_move(400, 225);
    input_latch();
    EXPECT_TRUE(mouse_wheel_up());
    EXPECT_FALSE(mouse_wheel_down());
    EXPECT_DOUBLE_EQ(device_mouse_x_to_gui(0), 800);
    EXPECT_DOUBLE_EQ(device_mouse_y_to_gui(0), 450);
    EXPECT_DOUBLE_EQ(mouse_x(), 400);  // no view: room pixels are window pixels
    input_latch();
    EXPECT_FALSE(mouse_wheel_up());
    display_set_gui_size(-1, -1);
    graphics_stop();
}

// The cursor and clipboard keep their values without a window, and url_open refuses file: and
// javascript: URLs.
TEST(Input, CursorClipboardAndUrlsWithoutAWindow) {
    window_set_cursor(cr_handpoint);
    EXPECT_EQ(window_get_cursor(), cr_handpoint);
    window_set_cursor(cr_default);
    clipboard_set_text("batch/path");
    EXPECT_EQ(clipboard_get_text(), "batch/path");
    EXPECT_FALSE(url_open("file:///etc/passwd"));
    EXPECT_FALSE(url_open("javascript:alert(1)"));
}

// Starts headless graphics with the assets loaded and keeps font 0's name. width_of measures a
// text element in that font with colour 0xFFFFFF, so each test compares widths from one setup.
class TextKit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(graphics_start({VideoMode::Headless, 1600, 900, "t"}, error));
        ASSERT_TRUE(assets_load(assets_dir(), error)) << error;
        font_ = font_get_name(0);
    }
    void TearDown() override { graphics_stop(); }
    double width_of(const std::string& text) {
        TextElement e(text);
        e.starting_format(font_, 0xFFFFFF);
        return e.get_width();
    }
    std::string font_;
};

// Known tags, unknown tags and closing tags add no width. "[[" escapes to a literal "[", so "[[x]"
// is as wide as "[x]".
TEST_F(TextKit, MarkupTakesNoRoomAndUnknownTagsAreDropped) {
    const double plain = width_of("Score 12");
    EXPECT_GT(plain, 0);
    EXPECT_DOUBLE_EQ(width_of("[#dd5555]Score[/c] 12"), plain);
    EXPECT_DOUBLE_EQ(width_of("[pin_center]Score [c_red]12[/]"), plain);
    EXPECT_DOUBLE_EQ(width_of("Score[no_such_tag] 12"), plain);
    draw_set_font(0);
    EXPECT_DOUBLE_EQ(width_of("[[x]"), string_width("[x]"));  // "[[" prints "["
    draw_set_font(-1);
    EXPECT_EQ(scribble_strip_markup("[#dd5555]a[/c] [[b] [pin_center]c"), "a [b] c");
}

// With centre alignment, left and right lie half the width either side of x, and top and bottom
// half the height either side of y.
TEST_F(TextKit, AlignmentPaddingAndBounds) {
    TextElement e("[pin_center]two\nlines here");
    e.starting_format(font_, 0xFFFFFF).align(1, 1).padding(4, 2, 4, 2);
    const double w = e.get_width(), h = e.get_height();
    EXPECT_EQ(e.line_count(), 2);
    EXPECT_NEAR(e.get_left(100), 100 - w / 2, 1e-9);
    EXPECT_NEAR(e.get_right(100), 100 + w / 2, 1e-9);
    EXPECT_NEAR(e.get_top(50), 50 - h / 2, 1e-9);
    EXPECT_NEAR(e.get_bottom(50) - e.get_top(50), h, 1e-9);
    TextElement empty("");
    empty.starting_format(font_, 0);
    EXPECT_GT(empty.get_height(), 0);  // an empty text still has a line's height
}

// A wrap width just over "alpha beta" splits the text into two lines. Baking registers the new
// font name, and an unknown source font is refused.
TEST_F(TextKit, WrapsAtSpacesAndBakedFontsAreKnownByName) {
    TextElement e("alpha beta alpha beta");
    e.starting_format(font_, 0xFFFFFF).wrap(width_of("alpha beta") + 1);
    EXPECT_EQ(e.line_count(), 2);
    EXPECT_FALSE(font_name_known(font_ + "_outlined"));
    EXPECT_TRUE(scribble_font_bake_shader(font_, font_ + "_outlined", 6, 0, 1, 1, 1, 1, 0, true));
    EXPECT_TRUE(font_name_known(font_ + "_outlined"));
    EXPECT_FALSE(scribble_font_bake_shader("NoSuchFont", "x", 6, 0, 1, 1, 1, 1, 0, true));
    TextElement baked("Score 12");
    baked.starting_format(font_ + "_outlined", 0);
    EXPECT_DOUBLE_EQ(baked.get_width(), width_of("Score 12"));  // separation unchanged
}

// A separation change of 3 widens each of the 8 characters in "Score 12" by 3 pixels, so the width
// grows by 24. A refused bake must leave the source's width unchanged and register no new name.
TEST_F(TextKit, BakingHonoursTheSeparationChangeAndRefusesWhatItCannotMake) {
    ASSERT_TRUE(scribble_font_bake_shader(font_, font_ + "_spaced", 6, 0, 1, 1, 1, 1, 3, true));
    TextElement spaced("Score 12");
    spaced.starting_format(font_ + "_spaced", 0);
    EXPECT_DOUBLE_EQ(spaced.get_width(), width_of("Score 12") + 3 * 8);  // three pixels more per glyph
    struct Case {
        std::string source, name;
        double surface_size;
    } refused[] = {
        {font_, font_, 2048},            // the new font would replace its own source
        {font_, font_ + "_tiny", 0},     // no surface to bake on
        {font_, font_ + "_nan", std::nan("")},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(scribble_font_bake_shader(c.source, c.name, 6, 0, 1, 1, 1, 1, 0, true, c.surface_size))
            << c.name << " " << c.surface_size;
        // For the case where the name equals the source, the source is already known, so the check
        // applies only to new names.
        if (c.name != c.source) {
            EXPECT_FALSE(font_name_known(c.name)) << c.name;
        }
    }
    // The refused bake left the source as it was.
    EXPECT_DOUBLE_EQ(width_of("Score 12"), spaced.get_width() - 3 * 8);
}
