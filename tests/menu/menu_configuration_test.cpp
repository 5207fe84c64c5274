// The controller, styling and small helpers of the menu framework.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/surface.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_misc.h"
#include "presentation/obj_cursor.h"
#include "startup/fonts.h"
#include "startup/startup_services.h"
#include "util/logger.h"

using namespace qm;

namespace {

// The six menu actions that every controller test loops over; the ids 6 and -1 used below lie
// outside this set.
const MenuInput kAllInputs[] = {MENU_INPUT_CONFIRM, MENU_INPUT_BACK, MENU_INPUT_LEFT,
                                MENU_INPUT_UP,      MENU_INPUT_RIGHT, MENU_INPUT_DOWN};

// The common configurations, made once for the whole test program as start-up does.
void ensure_common() {
    // Start-up initialisation runs only while no common controller exists, because a second call
    // is reported as an error (checked in ASecondInitialisationIsReportedAndReplacesBothRecords).
    if (!CommonMenuController) initialize_common_menu_configurations();
}

// One frame of input with the given key going down (or held from before).
void frame_with_key(int key, bool down) {
    // The key event is queued and then latched, so it becomes this frame's state. A key already
    // down from an earlier frame reads as held, not pressed.
    engine::input_key_event(key, down);
    engine::input_latch();
}

}  // namespace

TEST(MenuController, ABareControllerGivesNoInputAndSetsNoCursor) {
    MenuController bare;
    // The cursor starts at the default, so the final check can show that set_cursor on a bare
    // controller changed nothing.
    engine::window_set_cursor(engine::cr_default);
    engine::input_reset();
    // Space is really down in this frame, so the all-false results come from the bare controller
    // and not from an empty input state.
    frame_with_key(engine::vk_space, true);
    for (MenuInput action : kAllInputs) {
        EXPECT_FALSE(bare.check_pressed(action)) << action;
        EXPECT_FALSE(bare.check_repeated(action)) << action;
    }
    EXPECT_FALSE(bare.is_mouse_enabled());
    EXPECT_FALSE(bare.is_keyboard_enabled());
    bare.set_cursor(MENU_CURSOR_POINTER);
    EXPECT_EQ(engine::window_get_cursor(), engine::cr_default);
    engine::input_reset();
}

TEST(MenuController, TheCommonControllerMapsEachActionToItsKeyOnlyInTheFrameItWentDown) {
    ensure_common();
    const struct {
        MenuInput action;
        int key;
    } cases[] = {{MENU_INPUT_CONFIRM, engine::vk_space}, {MENU_INPUT_BACK, engine::vk_escape},
                 {MENU_INPUT_LEFT, engine::vk_left},     {MENU_INPUT_UP, engine::vk_up},
                 {MENU_INPUT_RIGHT, engine::vk_right},   {MENU_INPUT_DOWN, engine::vk_down}};
    MenuController& common = *CommonMenuController;
    for (const auto& c : cases) {
        engine::input_reset();
        frame_with_key(c.key, true);
        // Only the action mapped to this key reads as pressed; every other action reads false.
        for (MenuInput other : kAllInputs) EXPECT_EQ(common.check_pressed(other), other == c.action) << c.key;
        // Ids outside the six actions, one above and one below, read false rather than touching
        // any key.
        EXPECT_FALSE(common.check_pressed(6));
        EXPECT_FALSE(common.check_pressed(-1));
        // A second latch with no new event turns the key from pressed to held. keyboard_check
        // still sees it down, yet neither check_pressed nor check_repeated fires.
        engine::input_latch();  // held, no longer pressed
        EXPECT_TRUE(engine::keyboard_check(c.key));
        EXPECT_FALSE(common.check_pressed(c.action)) << c.key;
        EXPECT_FALSE(common.check_repeated(c.action)) << c.key;
    }
    engine::input_reset();
    EXPECT_TRUE(common.is_mouse_enabled());
    // The common controller enables the mouse but not the keyboard.
    EXPECT_FALSE(common.is_keyboard_enabled());
}

// The common controller asks the cursor object, which shows the frame's last request and the default cursor in a
// frame without one.
TEST(MenuController, TheCommonControllerAsksForTheHandAndDragCursorsAndIgnoresOtherKinds) {
    ensure_common();
    // The cursor object is registered so that with_instances can find its instance at the end of
    // each frame.
    engine::object_register<obj_cursor>(engine::obj::obj_cursor);
    MenuController& common = *CommonMenuController;
    engine::window_set_cursor(engine::cr_default);
    // The cursor object's end-step applies the requests made during the frame to the window
    // cursor.
    const auto end_frame = [] {
        engine::with_instances(engine::obj::obj_cursor, [](engine::Instance& i) { i.on_end_step(); });
    };
    // Kind 2 alone leaves the default. The pointer shows the hand, and drag followed by -1 shows
    // drag, so the unknown kind neither wins nor clears. A frame with no request falls back to the
    // default.
    const std::vector<std::vector<int>> frames{{2}, {MENU_CURSOR_POINTER}, {MENU_CURSOR_DRAG, -1}, {}};
    const std::vector<int> shown{engine::cr_default, engine::cr_handpoint, engine::cr_drag, engine::cr_default};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const int kind : frames[f]) common.set_cursor(kind);
        end_frame();
        EXPECT_EQ(engine::window_get_cursor(), shown[f]) << f;
    }
    // The cursor instance is destroyed and the cursor reset, so the window cursor is left at its
    // default.
    engine::with_instances(engine::obj::obj_cursor, [](engine::Instance& i) { engine::instance_destroy(i); });
    engine::window_set_cursor(engine::cr_default);
}

TEST(MenuStyling, TheCommonStyleIsDarkGreyInTheMenuFontWithTheTwoFixedColours) {
    ensure_common();
    const MenuStyling& s = *CommonMenuStyle;
    for (int colour : {s.label_color, s.disabled_color, s.value_color, s.heading_text_color,
                       s.sub_heading_text_color})
        EXPECT_EQ(colour, 0x222222);
    EXPECT_EQ(s.font_name, FontJosefinSans);
    // The two fixed colours are checked as the plain numbers the style holds.
    EXPECT_EQ(s.colorDullLightBrown, 8421520);
    EXPECT_EQ(s.colorBlack, 2434086);
}

TEST(MenuStyling, CopyFromTakesEveryField) {
    MenuStyling a(1, 2, 3, 4, 5, "a");
    MenuStyling b(10, 20, 30, 40, 50, "b");
    // colorBlack is set on b after construction, so copy_from is shown to carry a field that the
    // constructor does not take.
    b.colorBlack = 7;
    a.copy_from(b);
    EXPECT_EQ(a.label_color, 10);
    EXPECT_EQ(a.disabled_color, 20);
    EXPECT_EQ(a.value_color, 30);
    EXPECT_EQ(a.heading_text_color, 40);
    EXPECT_EQ(a.sub_heading_text_color, 50);
    EXPECT_EQ(a.font_name, "b");
    EXPECT_EQ(a.colorBlack, 7);
}

TEST(MenuStyling, ASecondInitialisationIsReportedAndReplacesBothRecords) {
    ensure_common();
    auto old_controller = CommonMenuController;
    auto old_style = CommonMenuStyle;
    // The capture records start-up report lines while the second initialisation runs.
    StartupReportCapture capture;
    initialize_common_menu_configurations();
    ASSERT_EQ(capture.count(StartupReportCapture::Line::Level::Error), 1u);
    // rfind with position 0 equal to 0 is a starts-with test on the reported text.
    EXPECT_EQ(capture.lines[0].text.rfind(called_more_than_once, 0), 0u) << capture.lines[0].text;
    // Even though the second call is reported, it still replaces both records with new ones that
    // have the same settings.
    EXPECT_NE(CommonMenuController, old_controller);
    EXPECT_NE(CommonMenuStyle, old_style);
    EXPECT_TRUE(CommonMenuController->is_mouse_enabled());
    EXPECT_EQ(CommonMenuStyle->label_color, 0x222222);
}

// A value above max moves toward max by the given fraction of the gap: 15 in 0..10 at 0.5 gives
// 12.5. Likewise -4 at 0.25 gives -3. A value in range is left alone. With the bounds reversed, 5
// is above max 0 and is pulled fully to 0.
TEST(MenuHelpers, ClampLerpEasesOutOfRangeValuesBackAndLeavesInRangeOnes) {
    const struct {
        double value, min, max, amount, expected;
    } cases[] = {{15, 0, 10, 0.5, 12.5}, {-4, 0, 10, 0.25, -3}, {5, 0, 10, 0.3, 5},
                 {5, 0, 10, 1, 5},       {5, 10, 0, 1, 0},      {12, 0, 10, 1, 10}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(__menu_clamp_lerp(c.value, c.min, c.max, c.amount), c.expected) << c.value;
}

// 5 is halfway through 0..10, so it maps to 150 in 100..200. 15 maps to 250, and the result is not
// clamped. A reversed target gives 50 for 15. -5 maps to -0.5.
TEST(MenuHelpers, NormalizeMapsRangesLinearlyWithoutClamping) {
    const struct {
        double value, from_min, from_max, to_min, to_max, expected;
    } cases[] = {{5, 0, 10, 100, 200, 150}, {15, 0, 10, 100, 200, 250},
                 {5, 0, 10, 200, 100, 150}, {15, 0, 10, 200, 100, 50 }, {-5, 0, 10, 0, 1, -0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(__menu_normalize_number(c.value, c.from_min, c.from_max, c.to_min, c.to_max), c.expected)
            << c.value;
    // An empty source range (3 to 3) divides by zero, so the result is not finite.
    EXPECT_FALSE(std::isfinite(__menu_normalize_number(5, 3, 3, 0, 1)));
}

TEST(MenuHelpers, SurfaceHelperMakesKeepsResizesAndRemakesLostSurfaces) {
    // Id -1 stands for no surface, so the helper creates one at 100 by 50.
    const int made = __create_or_resize_surface_if_needed(-1, 100, 50);
    ASSERT_TRUE(engine::surface_exists(made));
    EXPECT_EQ(engine::surface_get_width(made), 100);
    EXPECT_EQ(engine::surface_get_height(made), 50);
    // The same size returns the same id. A new size resizes in place and keeps the id.
    EXPECT_EQ(__create_or_resize_surface_if_needed(made, 100, 50), made);
    EXPECT_EQ(__create_or_resize_surface_if_needed(made, 120, 50), made);
    EXPECT_EQ(engine::surface_get_width(made), 120);
    EXPECT_EQ(engine::surface_get_height(made), 50);
    engine::surface_lose(made);
    // A lost surface is remade under a new id at the requested size.
    const int remade = __create_or_resize_surface_if_needed(made, 30, 40);
    ASSERT_TRUE(engine::surface_exists(remade));
    EXPECT_NE(remade, made);
    EXPECT_EQ(engine::surface_get_width(remade), 30);
    engine::surface_free(remade);
}
