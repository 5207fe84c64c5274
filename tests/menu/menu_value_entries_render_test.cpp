// A menu of value entries drawn into an offscreen canvas: a check box, a percentage, a slider, a closed choice
// and a choice with its dropdown open over the lines below, compared with a golden picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../startup/render_support.h"
#include "engine/input/input.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu.h"
#include "menu/menu_shorthands.h"
#include "startup/fonts.h"

namespace qm {
namespace {

// Draws each frame into an offscreen canvas and compares the result with the golden pictures kept
// under the source tree's tests/menu/golden folder.
class ValueEntriesRender : public test::OffscreenCanvas {
protected:
    std::string golden_dir() const override { return std::string(QM_SOURCE_DIR) + "/tests/menu/golden"; }
    void SetUp() override {
        test::OffscreenCanvas::SetUp();
        // Fonts and the shared menu style are set up only if an earlier test has not already done
        // so. The font name is set again on every run because the style object is shared between
        // tests.
        if (FontJosefinSans.empty()) initialize_fonts();
        if (!CommonMenuStyle) initialize_common_menu_configurations();
        CommonMenuStyle->font_name = FontJosefinSans;
        // Reset and then latch, so that no button left pressed by an earlier test is seen as held
        // in the first frame.
        engine::input_reset();
        engine::input_latch();
    }
    void TearDown() override {
        // Clears the input here too, so the press and release sent by this test do not reach the
        // next one.
        engine::input_reset();
        test::OffscreenCanvas::TearDown();
    }
};

}  // namespace

TEST_F(ValueEntriesRender, CheckBoxPercentSliderAndChoicesWithAnOpenDropdown) {
    engine::RValue record = engine::RValue::record();
    record.struct_value().set("sound", true);
    record.struct_value().set("volume", 0.25);
    record.struct_value().set("speed", 6.0);
    record.struct_value().set("fruit", "pear");
    record.struct_value().set("size", 2.0);
    // Labels for the fruit choice are the value's own text. The size choice puts "x" in front of
    // it, so the value 2.0 is shown as "x" followed by its text.
    const auto name_of = [](const engine::RValue& v, const engine::RValue&) { return v.to_string(); };
    auto size = ME_field_choice("Size", record, "size", {1.0, 2.0, 3.0},
                                [](const engine::RValue& v, const engine::RValue&) { return "x" + v.to_string(); });
    // The last check box is bound to "music", a key the record never sets.
    MenuDefinition def({},
                       {ME_field_bool("Sound", record, "sound"), ME_field_percent("Volume", record, "volume", 0.25),
                        ME_field_slider("Speed", record, "speed", 0, 10, 1),
                        ME_field_choice("Fruit", record, "fruit", {"apple", "pear", "plum"}, name_of), size,
                        ME_field_bool("Music", record, "music")},
                       {});
    auto menu = def.create_instance();
    MenuController controller;
    controller.is_mouse_enabled = [] { return true; };
    // Every frame steps the menu before it renders, using the same area with its corner at 20,10
    // and its far corner at 300,190. Stepping first means the entry rectangles read below and the
    // dropdown state already reflect this frame's mouse and buttons.
    const auto frame = [&](double mx, double my) {
        menu->step(controller, mx, my, 20, 10, 300, 190);
        engine::draw_rectangle_colour(20, 10, 300, 190, 0xD8E4E8, 0xD8E4E8, 0xD8E4E8, 0xD8E4E8, false);
        menu->render(controller, mx, my, 20, 10, 300, 190);
    };
    // The first frame lays out the entries, so entry_rects and body_rect are filled before they
    // are read.
    frame(0, 0);
    // Open the "Size" dropdown with a click on its line.
    const Rect& row = menu->body->entry_rects[4];
    // Index 4 is the fifth entry, "Size". The point lies 40 pixels into the menu, and 3 pixels
    // below the row's top once the menu's top (10) and the body's top are added.
    const double x = 20 + 40, y = 10 + menu->body_rect.y1 + row.y1 + 3;
    frame(x, y);
    engine::input_mouse_button_event(engine::mb_left, true);
    engine::input_latch();
    frame(x, y);
    engine::input_mouse_button_event(engine::mb_left, false);
    engine::input_latch();
    ASSERT_TRUE(size->dropdown_menu);
    frame(x, y);
    // Rendering must leave the canvas as the draw target.
    EXPECT_EQ(engine::surface_get_target(), canvas_);
    expect_matches("value_entries");
    menu->free();
}

}  // namespace qm
