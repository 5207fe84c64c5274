#include <gtest/gtest.h>

#include "../startup/render_support.h"
#include "debug/debug_window_api.h"
#include "debug/obj_dbw_window.h"
#include "debug/obj_dbw_window_manager.h"
#include "engine/frame_loop.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/platform.h"
#include "engine/gfx/surface.h"
#include "engine/room.h"
#include "engine/instance_registry.h"

namespace qm {
namespace {

class DebugWindowRender : public test::OffscreenCanvas {
protected:
    void SetUp() override {
        OffscreenCanvas::SetUp();
        register_debug_window_objects();
    }
    void TearDown() override {
        engine::instances_end_game();
        engine::instances_collect();
        OffscreenCanvas::TearDown();
    }
    std::string golden_dir() const override { return std::string(QM_SOURCE_DIR) + "/tests/debug/golden"; }
};

// Two overlapping windows: the back one hovered (its frame at half alpha), the front one active with a title
// strip above its content; each content is drawn in its own surface from its own top-left corner.
TEST_F(DebugWindowRender, TwoOverlappingWindows) {
    auto back = create_window();
    back->initialize(20, 20, 180, 130, [](obj_dbw_window& w) {
        engine::draw_set_colour(engine::colour_make_rgb(220, 60, 60));
        engine::draw_rectangle(8, 8, 70, 50, false);
        engine::draw_set_colour(engine::colour_make_rgb(240, 240, 80));
        engine::draw_line(0, 0, w.content_bbox.get_width(), w.content_bbox.get_height());
        engine::draw_set_colour(engine::c_white);
    });
    auto front = create_window();
    front->initialize(110, 70, 300, 185, [](obj_dbw_window&) {
        engine::draw_set_colour(engine::colour_make_rgb(70, 140, 240));
        engine::draw_circle(40, 40, 30, false);
        engine::draw_set_colour(engine::colour_make_rgb(80, 220, 120));
        engine::draw_rectangle(90, 20, 170, 70, true);
        engine::draw_set_colour(engine::c_white);
    });
    front->content_bbox.set(112, 88, 298, 183);  // a title strip and a border around the content
    activate_debug_gui_window(front->id());
    back->hovered = true;

    back->on_draw();
    front->on_draw();
    get_window_manager()->on_draw_gui_end();
    expect_matches("two_overlapping_windows");
}

// In a whole frame of the offscreen platform the windows' Draw handlers paint their contents and the manager's
// GUI pass shows them over the world: the front window's content and frame and the back window's content.
TEST(DebugWindowFrame, TheFrameLoopPaintsAndComposesTheWindows) {
    std::string error;
    ASSERT_TRUE(engine::platform_start({engine::VideoMode::Offscreen, 320, 200, "windows", false, 60}, error))
        << error;
    register_debug_window_objects();
    engine::rooms_set({engine::RoomDefinition{"rm_windows", 320, 200, 60, {}, {}}});
    engine::room_enter(0);
    engine::display_set_gui_size(320, 200);
    const int red = engine::colour_make_rgb(255, 0, 0), blue = engine::colour_make_rgb(0, 0, 255);
    auto fill = [](int colour) {
        return [colour](obj_dbw_window&) {
            engine::draw_set_colour(colour);
            engine::draw_rectangle(0, 0, 400, 400, false);
            engine::draw_set_colour(engine::c_white);
        };
    };
    auto back = create_window();
    back->initialize(20, 20, 180, 130, fill(red));
    auto front = create_window();
    front->initialize(110, 70, 300, 185, fill(blue));
    front->content_bbox.set(112, 88, 298, 183);
    activate_debug_gui_window(front->id());
    ASSERT_TRUE(engine::run_frame());

    const std::vector<uint8_t> screen = engine::screen_read_pixels();
    ASSERT_EQ(screen.size(), 320u * 200u * 4u);
    auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4;
        return engine::colour_make_rgb(screen[i], screen[i + 1], screen[i + 2]);
    };
    EXPECT_EQ(at(60, 60), red);                                     // back content
    EXPECT_EQ(at(150, 120), blue);                                  // front content over the back one
    EXPECT_EQ(at(200, 78), engine::colour_make_rgb(17, 17, 17));    // front title strip: its background
    EXPECT_EQ(at(300, 120), engine::colour_make_rgb(221, 221, 221));  // front frame, active
    engine::instances_end_game();
    engine::instances_collect();
    engine::display_set_gui_size(-1, -1);
    engine::platform_stop();
}

}  // namespace
}  // namespace qm
