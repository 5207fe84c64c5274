/*
 * Tests the pointer handling of debug windows through the DebugWindows fixture. Hovering finds the
 * frame region under the pointer and records the grab offsets. A press starts a drag that resizes
 * or moves the window at each held step, and the wheel scrolls the content of the active, hovered
 * window. End Step brings the window back onto the GUI, and the cursor shape follows the hovered
 * region. Windows come from make_window, and each test drives frames with frame(x, y, ...); the
 * later arguments press and release the button and turn the wheel, as the tests use them.
 */
#include <gtest/gtest.h>

#include "debug_window_support.h"
#include "engine/gfx/camera.h"
#include "engine/input/cursor.h"

namespace qm {
namespace {

using engine::RValue;
using test::DebugWindows;

// Adds a listener to content_resize_event that bumps count. The lambda holds count by reference,
// so count must outlive every event the window fires. The returned value is only count at the time
// of the call.
int resize_counter(obj_dbw_window& w, int& count) {
    w.content_resize_event.listen(engine::make_method([&count](const RValue&, std::span<const RValue>) -> RValue {
        ++count;
        return {};
    }));
    return count;
}

TEST_F(DebugWindows, HoverFindsTheRegionUnderThePointer) {
    struct Case {
        const char* what;
        window_Rect frame;
        double x, y;
        int64_t region;
        // Offsets are pointer minus the grabbed edge. For the "4 above the top edge" case, 96 -
        // 100 gives -4. For the bottom-right case, 303 - 300 gives 3 and 248 - 250 gives -2.
        double mx, my;  // offsets the region sets (NAN: not looked at)
    };
    // NAN never compares equal, so these fields are skipped through isnan instead of being
    // compared.
    const double keep = NAN;
    const std::vector<Case> cases = {
        {"4 above the top edge", {100, 100, 300, 250}, 150, 96, TOP, keep, -4},
        {"exactly 5 above the top edge", {100, 100, 300, 250}, 150, 95, kNoDraggedThing, keep, keep},
        {"near top and left", {100, 100, 300, 250}, 102, 103, TOP_LEFT, 2, 3},
        {"near top and right", {100, 100, 300, 250}, 298, 102, TOP_RIGHT, -2, 2},
        {"near bottom and right", {100, 100, 300, 250}, 303, 248, BOTTOM_RIGHT, 3, -2},
        {"near bottom and left", {100, 100, 300, 250}, 102, 253, BOTTOM_LEFT, 2, 3},
        {"right edge", {100, 100, 300, 250}, 300, 180, RIGHT, 0, keep},
        {"bottom edge", {100, 100, 300, 250}, 150, 251, BOTTOM, keep, 1},
        {"left edge", {100, 100, 300, 250}, 96, 180, LEFT, -4, keep},
        {"interior while the content fills the window", {100, 100, 300, 250}, 200, 180, kNoDraggedThing, keep, keep},
        {"outside the bands beside a corner", {100, 100, 300, 250}, 94, 96, kNoDraggedThing, keep, keep},
        {"narrow window near the top", {100, 100, 106, 200}, 103, 101, TOP_LEFT, 3, 1},
        {"narrow window near the bottom", {100, 100, 106, 200}, 103, 199, BOTTOM_RIGHT, -3, -1},
        {"narrow window along the sides", {100, 100, 106, 200}, 103, 150, RIGHT, -3, keep},
    };
    // Each case gets a fresh window and closes it at the end, so only that case's window can be
    // hovered.
    for (const Case& c : cases) {
        auto w = make_window(c.frame.x1, c.frame.y1, c.frame.x2, c.frame.y2);
        frame(c.x, c.y);
        EXPECT_EQ(w->dragged_thing, c.region) << c.what;
        if (!std::isnan(c.mx)) { EXPECT_DOUBLE_EQ(w->mx_offset, c.mx) << c.what; }
        if (!std::isnan(c.my)) { EXPECT_DOUBLE_EQ(w->my_offset, c.my) << c.what; }
        w->close();
    }

    // With the content below a title strip, the strip moves the window.
    auto titled = make_window(100, 100, 300, 250);
    // Lowering the content top to 120 leaves a 20-pixel strip above it. The pointer at (150, 110)
    // grabs the strip at offsets 50 and 10 from the frame's top-left corner.
    titled->content_bbox.set(100, 120, 300, 250);
    frame(150, 110);
    EXPECT_EQ(titled->dragged_thing, WHOLE_WINDOW);
    EXPECT_DOUBLE_EQ(titled->mx_offset, 50);
    EXPECT_DOUBLE_EQ(titled->my_offset, 10);
    frame(150, 130);  // over the content
    EXPECT_EQ(titled->dragged_thing, kNoDraggedThing);
}

// The windows live in GUI pixels, so the pointer is read there too, whatever part of the room the camera shows.
TEST_F(DebugWindows, HitTestsUseGuiCoordinatesUnderAMovedCamera) {
    engine::view_set_enabled(true);
    engine::view_set_visible(0, true);
    engine::view_set_camera(0, engine::camera_create_view(1000, 700, 400, 300));
    auto w = make_window(100, 100, 300, 250);
    frame(150, 96);
    // With the camera at (1000, 700), the room mouse x differs from the GUI x. The TOP hit below
    // shows that the window reads the GUI value.
    EXPECT_NE(engine::mouse_x(), engine::device_mouse_x_to_gui(0));
    EXPECT_EQ(w->dragged_thing, TOP);
    frame(150, 96, true);
    frame(150, 66);
    // The grab offset from the hover at 96 is -4, so the pointer at 66 puts y1 at 70.
    EXPECT_DOUBLE_EQ(w->window_bbox.y1, 70);
    frame(150, 66, false, true);
    // Puts the cameras back so the view set above does not reach later tests.
    engine::cameras_reset();
}

TEST_F(DebugWindows, ResizingFollowsThePointerWithinItsLimits) {
    auto w = make_window(100, 100, 300, 250);
    int resizes = 0;
    resize_counter(*w, resizes);

    frame(100, 180);  // left edge
    frame(100, 180, true);
    EXPECT_TRUE(w->dragging_something);
    EXPECT_EQ(resizes, 0);  // the press itself moves nothing
    // x1 may come no closer than 50 to x2 = 300, so the pointer at 400 gives 250.
    frame(400, 180);        // beyond the right edge: stops 50 short of it
    EXPECT_DOUBLE_EQ(w->window_bbox.x1, 250);
    frame(-50, 180);  // left of the GUI: stops at 0
    EXPECT_DOUBLE_EQ(w->window_bbox.x1, 0);
    frame(-50, 180);
    frame(-50, 180);
    // The steps at 400, -50, -50 and -50 each fired the event, even the ones where the pointer
    // stood still.
    EXPECT_EQ(resizes, 4);  // every held step, with the pointer still as well
    EXPECT_EQ(w->dragged_thing, LEFT);
    frame(-50, 180, false, true);
    EXPECT_FALSE(w->dragging_something);
    EXPECT_EQ(resizes, 4);
    EXPECT_TRUE(w->content_bbox.equals(window_Rect(100, 100, 300, 250)));  // resizing leaves the content alone

    frame(300, 180);  // right edge
    frame(300, 180, true);
    frame(900, 180);  // beyond the GUI
    EXPECT_DOUBLE_EQ(w->window_bbox.x2, kGuiW);
    frame(20, 180);  // left of x1 + 50
    // x1 is now 0, so x2 stops at 0 + 50.
    EXPECT_DOUBLE_EQ(w->window_bbox.x2, 50);
    frame(20, 180, false, true);

    // A corner moves two edges, each at its grab offset.
    w->window_bbox.set(100, 100, 300, 250);
    // The pointer grabs the corner at offsets 2 and 3. Moving to (352, 303) then sets x2 = 350 and
    // y2 = 300.
    frame(302, 253);
    EXPECT_EQ(w->dragged_thing, BOTTOM_RIGHT);
    frame(302, 253, true);
    frame(352, 303);
    EXPECT_TRUE(w->window_bbox.equals(window_Rect(100, 100, 350, 300)));
    frame(352, 303, false, true);
}

TEST_F(DebugWindows, MovingByTheStripKeepsTheGrabOffsetAndStaysOnTheGui) {
    auto w = make_window(100, 100, 300, 250);
    w->content_bbox.set(100, 120, 300, 250);
    int resizes = 0;
    resize_counter(*w, resizes);
    frame(150, 110);
    frame(150, 110, true);
    EXPECT_TRUE(w->active);  // the manager activated the window under the pointer
    frame(250, 160);
    // With the grab offset of 50 and 10, the pointer at (250, 160) puts the corner at (200, 150)
    // and keeps the width of 200.
    EXPECT_TRUE(w->window_bbox.equals(window_Rect(200, 150, 400, 300)));
    frame(20, 110);  // would put x1 at -30: brought back in the same step
    EXPECT_TRUE(w->window_bbox.equals(window_Rect(0, 100, 200, 250)));
    frame(20, 110, false, true);
    EXPECT_EQ(resizes, 0);
    EXPECT_TRUE(w->content_bbox.equals(window_Rect(100, 120, 300, 250)));
}

TEST_F(DebugWindows, APressOnABandOutsideTheFrameResizesWithoutActivating) {
    auto a = make_window(100, 100, 300, 250);
    auto b = make_window(400, 100, 600, 250);
    frame(500, 200);
    // A press and release over b makes it the active window before a is tried.
    frame(500, 200, true, true);
    ASSERT_TRUE(b->active);

    frame(150, 97);  // a's top band, above its frame
    EXPECT_EQ(a->dragged_thing, TOP);
    frame(150, 97, true);
    EXPECT_FALSE(a->active);
    // y = 97 lies outside a's frame, so the press is on no window and neither window is activated.
    EXPECT_FALSE(b->active);  // nothing was under the pointer at the last End Step
    EXPECT_TRUE(a->dragging_something);
    frame(150, 77);
    // The grab offset is -3, so the pointer at 77 puts y1 at 80.
    EXPECT_DOUBLE_EQ(a->window_bbox.y1, 80);
    frame(150, 77, false, true);
}

TEST_F(DebugWindows, WheelScrollsOnlyTheActiveHoveredWindow) {
    auto w = make_window(100, 100, 300, 250);
    frame(200, 200);
    frame(200, 200, false, false, -1);  // inactive: no scrolling
    EXPECT_EQ(w->content_offset_y, 0);
    frame(200, 200, true, true);
    ASSERT_TRUE(w->active);
    frame(200, 200, false, false, 1);  // up at 0 stays 0
    EXPECT_EQ(w->content_offset_y, 0);
    for (int i = 0; i < 3; ++i) frame(200, 200, false, false, -1);
    // Each notch down moves the content by 40, so three notches give -120 and one notch up gives
    // -80.
    EXPECT_EQ(w->content_offset_y, -120);
    frame(200, 200, false, false, 1);
    EXPECT_EQ(w->content_offset_y, -80);
    frame(700, 500);                    // the pointer leaves
    frame(700, 500, false, false, -1);  // not hovered any more
    EXPECT_EQ(w->content_offset_y, -80);
    w->content_offset_x = 25;
    frame(700, 500);
    // The next frame clamps the offset set by hand back to 0.
    EXPECT_EQ(w->content_offset_x, 0);  // never above 0
}

TEST_F(DebugWindows, EndStepKeepsTheWindowOnTheGui) {
    struct Case {
        const char* what;
        int gui_w, gui_h;
        window_Rect start, end;
    };
    const std::vector<Case> cases = {
        {"inside stays", 800, 600, {10, 10, 100, 100}, {10, 10, 100, 100}},
        {"wider than the GUI", 800, 600, {-100, 10, 1000, 100}, {0, 10, 800, 100}},
        {"past the right edge", 800, 600, {700, 10, 900, 100}, {600, 10, 800, 100}},
        {"above and below", 800, 600, {10, -20, 100, 700}, {10, 0, 100, 600}},
        {"past the bottom", 800, 600, {10, 550, 100, 650}, {10, 500, 100, 600}},
        {"tiny GUI: no width cap, still moved back", 40, 40, {30, 0, 100, 20}, {-30, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        // Each case sets its own GUI size before its window is made.
        engine::display_set_gui_size(c.gui_w, c.gui_h);
        auto w = make_window(c.start.x1, c.start.y1, c.start.x2, c.start.y2);
        // The pointer is far outside every window, so no region is grabbed and only End Step's
        // clamp moves the window.
        frame(-500, -500);
        // In the tiny-GUI case the width of 70 is kept even though it exceeds 40. x2 is moved back
        // to 40, which leaves x1 at -30.
        EXPECT_TRUE(w->window_bbox.equals(c.end))
            << c.what << ": " << w->window_bbox.x1 << "," << w->window_bbox.y1 << "," << w->window_bbox.x2 << ","
            << w->window_bbox.y2;
        w->close();
    }
}

TEST_F(DebugWindows, CursorShapeFollowsTheRegionWhileActive) {
    auto w = make_window(0, 0, 100, 100);
    const std::vector<std::pair<int64_t, int>> shapes = {
        {TOP_LEFT, engine::cr_size_nwse}, {BOTTOM_RIGHT, engine::cr_size_nwse}, {TOP_RIGHT, engine::cr_size_nesw},
        {BOTTOM_LEFT, engine::cr_size_nesw}, {TOP, engine::cr_size_ns},         {BOTTOM, engine::cr_size_ns},
        {LEFT, engine::cr_size_we},          {RIGHT, engine::cr_size_we},        {WHOLE_WINDOW, engine::cr_size_all},
        {kNoDraggedThing, engine::cr_default},
    };
    // Each region is checked twice: active, where the cursor shape follows the region, and
    // inactive, where the default cursor is expected.
    for (const auto& [region, shape] : shapes) {
        w->dragged_thing = region;
        w->active = true;
        EXPECT_EQ(w->cursor_shape(), shape) << region;
        w->active = false;
        EXPECT_EQ(w->cursor_shape(), engine::cr_default) << region;
    }
}

}  // namespace
}  // namespace qm
