#include <gtest/gtest.h>

#include "../startup/render_support.h"
#include "debug/debug_window_api.h"
#include "debug/obj_dbw_window.h"
#include "debug/obj_dbw_window_manager.h"
#include "engine/gfx/draw.h"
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

}  // namespace
}  // namespace qm
