#include "debug/obj_dbw_dud.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug_draw_support.h"

namespace qm {
namespace {

class Dud : public test::DebugDrawWorld {
protected:
    std::shared_ptr<obj_dbw_dud> dud = engine::instance_create_depth_as<obj_dbw_dud>(0, 0, 0, engine::obj::obj_dbw_dud);

    // One GUI-end drawing; the one text call it makes.
    engine::DrawRecord draw_once() {
        engine::draw_record_take();
        dud->on_draw_gui_end();
        std::vector<engine::DrawRecord> drawn = engine::draw_record_take();
        EXPECT_EQ(drawn.size(), 1u);
        return drawn.empty() ? engine::DrawRecord{} : drawn[0];
    }
};

// Lines given in a step are drawn once as one block, each followed by a line break, in the order given or the
// newest first; the next frame shows nothing unless they are given again.
TEST_F(Dud, LinesAreDrawnOnceAsOneBlockInTheChosenOrder) {
    engine::display_set_gui_size(1600, 900);
    dud_show_text("a");
    dud_show_text("b");
    dud_show_text(12.5);
    dud_show_text(engine::RValue());
    const engine::DrawRecord first = draw_once();
    EXPECT_EQ(first.text, "a\nb\n12.50\nundefined\n");
    EXPECT_EQ(first.args, (std::vector<double>{0, 0}));
    EXPECT_EQ(first.colour, 0xFFFFFF);
    EXPECT_EQ(draw_once().text, "");

    dud->top_to_bottom = false;
    dud_show_text("a");
    dud_show_text("b");
    EXPECT_EQ(draw_once().text, "b\na\n");
}

// The anchor picks a point of the GUI (right and bottom one pixel inside the edge), the offset is added and the
// point rounded once, halves to even; any other anchor is the top left corner.
TEST_F(Dud, AnchorsPlaceTheBlockAtTheirPointPlusTheOffset) {
    struct Case {
        double anchor, offset_x, offset_y;
        int gui_w, gui_h;
        double x, y;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 1600, 900, 0, 0},         {1, 0, 0, 1600, 900, 800, 0},     {2, 0, 0, 1600, 900, 1599, 0},
        {3, 0, 0, 1600, 900, 0, 450},       {4, 10.4, -3.6, 1600, 900, 810, 446},
        {5, 0, 0, 1600, 900, 1599, 450},    {6, 0, 0, 1600, 900, 0, 899},     {7, 0, 0, 1600, 900, 800, 899},
        {8, 0, 0, 1600, 900, 1599, 899},    {8, -10, -10, 1600, 900, 1589, 889},
        {9, 0, 0, 1600, 900, 0, 0},         {-1, 5, 5, 1600, 900, 5, 5},
        {1, 0, 0, 1601, 901, 800, 0},       {4, 0, 0, 1603, 903, 802, 452},  // 801.5 and 451.5: halves to even
        {2.000001, 0, 0, 1600, 900, 1599, 0},
    };
    for (const Case& c : cases) {
        engine::display_set_gui_size(c.gui_w, c.gui_h);
        dud->anchor = c.anchor;
        dud->offset_x = c.offset_x;
        dud->offset_y = c.offset_y;
        dud_show_text("x");
        const engine::DrawRecord drawn = draw_once();
        EXPECT_EQ(drawn.args, (std::vector<double>{c.x, c.y})) << "anchor " << c.anchor << " on " << c.gui_w;
    }
}

// The settings are in force for the one text call and the drawing state is put back afterwards, with or
// without lines.
TEST_F(Dud, DrawsWithItsSettingsAndLeavesTheDrawingStateAsItWas) {
    dud->alpha = 0.5;
    dud->color = 0x00FF00;
    dud->halign = engine::fa_right;
    dud->valign = engine::fa_bottom;
    dud->font = 4;
    const DrawState before{0x123456, engine::fa_center, engine::fa_middle, 2, 0.75};
    for (bool with_lines : {true, false}) {
        set_draw_state(before);
        if (with_lines) dud_show_text("line");
        engine::draw_record_take();
        dud->on_draw_gui_end();
        const std::vector<engine::DrawRecord> drawn = engine::draw_record_take();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].colour, 0x00FF00);
        EXPECT_EQ(drawn[0].alpha, 0.5);
        EXPECT_EQ(drawn[0].font, 4);
        EXPECT_EQ(draw_state(), before) << with_lines;
    }
}

// Hidden, the step drops the lines so they never gather; visible, the step keeps them for the drawing. Every
// instance gets every line, and with none the call does nothing.
TEST_F(Dud, HiddenStepsDropLinesAndEveryInstanceGetsEachLine) {
    dud_show_text("kept");
    dud->on_step();
    EXPECT_EQ(dud->_lines, std::vector<std::string>{"kept"});
    dud->visible = false;
    dud_show_text("dropped");
    dud->on_step();
    EXPECT_TRUE(dud->_lines.empty());
    dud->visible = true;
    dud_show_text("after");
    EXPECT_EQ(draw_once().text, "after\n");

    auto second = engine::instance_create_depth_as<obj_dbw_dud>(0, 0, 0, engine::obj::obj_dbw_dud);
    dud_show_text(3);
    EXPECT_EQ(dud->_lines, std::vector<std::string>{"3"});
    EXPECT_EQ(second->_lines, std::vector<std::string>{"3"});

    engine::instance_destroy(engine::obj::obj_dbw_dud);
    EXPECT_NO_THROW(dud_show_text("nobody"));
    EXPECT_EQ(dud->_lines, std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace qm
