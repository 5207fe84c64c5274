// Drawing of a menu section and a menu into an offscreen canvas, compared with golden pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../startup/render_support.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu.h"
#include "menu/menu_section.h"

namespace qm {
namespace {

// A block of colour filling its rectangle; the active one gets a white frame.
class Block : public MenuEntryDefinition {
public:
    // The colour is packed once at construction; the frame colour is packed on each draw.
    explicit Block(int colour) : colour_(colour) {}

protected:
    bool _is_interactable_type_virtual() override { return true; }
    // Every block is 50 tall at any width, so six blocks make a column 300 tall.
    double _get_height_virtual(MenuEntry&, double) override { return 50; }
    void _render_virtual(MenuEntry&, MenuController&, double, double, bool is_active, double x1, double y1,
                         double x2) override {
        // The fill runs from 2 to 48 inside the 50-pixel row, which leaves a 4-pixel gap between
        // neighbouring blocks. With false as the last argument the rectangle is filled; the call
        // below passes true and draws only the frame.
        engine::draw_rectangle_colour(x1, y1 + 2, x2, y1 + 48, colour_, colour_, colour_, colour_, false);
        if (is_active) {
            const int white = engine::colour_make_rgb(255, 255, 255);
            engine::draw_rectangle_colour(x1, y1 + 2, x2, y1 + 48, white, white, white, white, true);
        }
    }

private:
    int colour_;
};

class MenuRender : public test::OffscreenCanvas {
protected:
    // Golden pictures are read from the source tree, so QM_SOURCE_DIR has to be defined for this
    // build.
    std::string golden_dir() const override { return std::string(QM_SOURCE_DIR) + "/tests/menu/golden"; }
    void SetUp() override {
        test::OffscreenCanvas::SetUp();
        // The common style is set up once per process; later fixtures find it present and skip the
        // call.
        if (!CommonMenuStyle) initialize_common_menu_configurations();
    }

    static std::vector<MenuEntryDefinitionRef> blocks(int count) {
        std::vector<MenuEntryDefinitionRef> out;
        for (int i = 0; i < count; ++i)
            out.push_back(std::make_shared<Block>(engine::colour_make_rgb(40 * i, 200 - 30 * i, 120)));
        return out;
    }
    MenuController controller;  // no input: the first block is active at each step
};

}  // namespace

TEST_F(MenuRender, AScrolledSectionDrawsItsVisibleEntriesAndItsScrollBarAndGivesTheTargetBack) {
    _MenuSection section(nullptr, true, blocks(6));
    // Both offsets are set so no easing moves the content between step and render; -75 starts the
    // view halfway through the second block.
    section.draw_offset_y = section.animated_draw_offset_y = -75;
    // The section spans 20..220 by 20..170, which is 150 tall against 300 of content, so the bar
    // has to show.
    section.step(controller, 0, 0, 20, 20, 220, 170);
    ASSERT_TRUE(section.scroll_bar_visible);
    section.set_active_entry(3);
    section.render(controller, 0, 0, 20, 20);
    // Render must leave the canvas as the drawing target.
    EXPECT_EQ(engine::surface_get_target(), canvas_);
    expect_matches("section_scrolled");
    section.free();
}

TEST_F(MenuRender, NothingIsDrawnBeforeTheFirstStepOrForASectionOnePixelTall) {
    _MenuSection section(nullptr, true, blocks(6));
    // Before any step the section has no size, so render makes no surface.
    section.render(controller, 0, 0, 20, 20);
    EXPECT_EQ(section.surface, -1);
    // A section from y 20 to 21 is one pixel tall, too small to draw into.
    section.step(controller, 0, 0, 20, 20, 220, 21);
    section.render(controller, 0, 0, 20, 20);
    EXPECT_EQ(section.surface, -1);
    EXPECT_FALSE(anything_drawn());
    section.free();
}

TEST_F(MenuRender, AMenuComposesHeaderBodyAndFooter) {
    MenuDefinition def(blocks(1), blocks(5), blocks(1));
    auto menu = def.create_instance();
    for (int frame = 0; frame < 2; ++frame) {
        menu->step(controller, 0, 0, 30, 10, 290, 190);
        menu->render(controller, 0, 0, 30, 10, 290, 190);
    }
    EXPECT_EQ(engine::surface_get_target(), canvas_);
    expect_matches("menu_three_sections");
    menu->free();
}

}  // namespace qm
