// Menus: layout of header, body and footer, result codes through sub-menus, surfaces and freeing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/surface.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu.h"

using namespace qm;

namespace {

// A line of fixed height returning a settable result; given a definition it stands for a sub-menu entry.
class ResultLine : public MenuEntryDefinition {
public:
    // Without a definition the line is a plain entry; with one, it reports that definition as the
    // sub-menu it opens.
    explicit ResultLine(double height, MenuDefinitionRef opens = nullptr) : height_(height), opens_(std::move(opens)) {}
    MenuResult result = MENU_RESULT_NONE;
    std::shared_ptr<MenuDefinition> _sub_menu_definition() override { return opens_; }

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry&, MenuController&, double, double, bool is_active, double, double,
                             double) override {
        // Only the active line reports its result, so a result set on several lines comes from the
        // active one alone.
        return is_active ? result : MENU_RESULT_NONE;
    }
    double _get_height_virtual(MenuEntry&, double) override { return height_; }

private:
    double height_;
    MenuDefinitionRef opens_;
};

using LineRef = std::shared_ptr<ResultLine>;

MenuDefinitionRef definition_of(std::vector<MenuEntryDefinitionRef> header, std::vector<MenuEntryDefinitionRef> body,
                                std::vector<MenuEntryDefinitionRef> footer) {
    return std::make_shared<MenuDefinition>(std::move(header), std::move(body), std::move(footer));
}

// The four corners as a vector, so a whole rectangle can be compared in one expectation.
std::vector<double> corners(const Rect& r) { return {r.x1, r.y1, r.x2, r.y2}; }

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CommonMenuStyle) initialize_common_menu_configurations();
    }
    MenuResult frame(Menu& menu) {
        // The menu spans 10..310 by 20..220, which is 300 by 200. The section rectangles the tests
        // read start at 0, 0 within it.
        const MenuResult r = menu.step(controller, 0, 0, 10, 20, 310, 220);
        menu.render(controller, 0, 0, 10, 20, 310, 220);
        return r;
    }
    MenuController controller;  // no mouse, no keyboard: the body's first line is active at every step
};

}  // namespace

TEST_F(MenuTest, AnEmptyMenuGivesTheBodyTheWholeRectangleAndDrawsASurfaceOfItsSize) {
    auto def = definition_of({}, {}, {});
    auto menu = def->create_instance();
    EXPECT_EQ(menu->get_total_content_height(300), 0);
    EXPECT_EQ(frame(*menu), MENU_RESULT_NONE);
    // With no content, the header and footer are zero-height strips at the top and the bottom.
    EXPECT_EQ(corners(menu->header_rect), (std::vector<double>{0, 0, 300, 0}));
    EXPECT_EQ(corners(menu->body_rect), (std::vector<double>{0, 0, 300, 200}));
    EXPECT_EQ(corners(menu->footer_rect), (std::vector<double>{0, 200, 300, 200}));
    // The surface is sized to the menu rectangle, 300 by 200.
    ASSERT_TRUE(engine::surface_exists(menu->surface));
    EXPECT_EQ(engine::surface_get_width(menu->surface), 300);
    EXPECT_EQ(engine::surface_get_height(menu->surface), 200);
    menu->free();
    // Freeing drops the surface and sets the id back to -1.
    EXPECT_EQ(menu->surface, -1);
}

TEST_F(MenuTest, OnlyRectanglesAboveOnePixelAreDrawnAndSizesRoundUp) {
    const struct {
        double width, height;
        int drawn_width;  // -1: nothing drawn
    } cases[] = {{1, 50, -1}, {50, 1, -1}, {0.5, 50, -1}, {1.2, 50, 2}, {40.1, 50, 41}};
    auto def = definition_of({}, {}, {});
    for (const auto& c : cases) {
        auto menu = def->create_instance();
        menu->step(controller, 0, 0, 0, 0, c.width, c.height);
        menu->render(controller, 0, 0, 0, 0, c.width, c.height);
        if (c.drawn_width < 0) {
            EXPECT_EQ(menu->surface, -1) << c.width << "x" << c.height;
        } else {
            ASSERT_TRUE(engine::surface_exists(menu->surface)) << c.width;
            EXPECT_EQ(engine::surface_get_width(menu->surface), c.drawn_width);
        }
        menu->free();
    }
}

TEST_F(MenuTest, HeaderAndFooterKeepTheirContentHeightEvenWhenTheBodyGoesNegative) {
    auto def = definition_of({std::make_shared<ResultLine>(30)}, {std::make_shared<ResultLine>(500)},
                             {std::make_shared<ResultLine>(40)});
    auto menu = def->create_instance();
    // A header of 30 and a footer of 40 leave the body 200 - 30 - 40 = 130 of the 500 it needs.
    menu->step(controller, 0, 0, 0, 0, 300, 200);
    EXPECT_EQ(corners(menu->header_rect), (std::vector<double>{0, 0, 300, 30}));
    EXPECT_EQ(corners(menu->body_rect), (std::vector<double>{0, 30, 300, 160}));
    EXPECT_EQ(corners(menu->footer_rect), (std::vector<double>{0, 160, 300, 200}));
    // This is 30 + 500 + 40, whatever rectangle the menu has.
    EXPECT_EQ(menu->get_total_content_height(300), 570);
    // At 50 tall the body gets 50 - 70 = -20, so it ends at 10, above its top at 30. The footer
    // still spans 40 pixels.
    menu->step(controller, 0, 0, 0, 0, 300, 50);
    EXPECT_EQ(corners(menu->body_rect), (std::vector<double>{0, 30, 300, 10}));
    EXPECT_EQ(corners(menu->footer_rect), (std::vector<double>{0, 10, 300, 50}));
    menu->free();
}

TEST_F(MenuTest, BackClosesOneLevelOfSubMenuAtATimeAndThenReachesTheHost) {
    auto inner_line = std::make_shared<ResultLine>(20);
    auto inner = definition_of({}, {inner_line}, {});
    auto middle_line = std::make_shared<ResultLine>(20, inner);
    auto middle = definition_of({}, {middle_line}, {});
    auto top_line = std::make_shared<ResultLine>(20, middle);
    auto top = definition_of({}, {top_line}, {});
    auto menu = top->create_instance();

    top_line->result = MENU_RESULT_OPEN_SUB_MENU;
    // Opening a sub-menu is handled inside the menu and is not passed to the host.
    EXPECT_EQ(frame(*menu), MENU_RESULT_NONE);
    ASSERT_TRUE(menu->opened_sub_menu);
    top_line->result = MENU_RESULT_NONE;
    middle_line->result = MENU_RESULT_OPEN_SUB_MENU;
    EXPECT_EQ(frame(*menu), MENU_RESULT_NONE);
    ASSERT_TRUE(menu->opened_sub_menu->opened_sub_menu);
    middle_line->result = MENU_RESULT_NONE;
    // Once a sub-menu is open, the holder's surface is dropped.
    EXPECT_EQ(menu->surface, -1);  // the holders keep no surfaces

    std::vector<int> path;
    // One index per level, outermost first.
    menu->get_recursive_active_body_entry_indices(path);
    // The innermost menu has not been stepped yet, so its body has no active entry.
    EXPECT_EQ(path, (std::vector<int>{0, 0, -1}));

    inner_line->result = MENU_RESULT_BACK;
    // BACK from the innermost menu closes only that menu, and the host sees NONE.
    EXPECT_EQ(frame(*menu), MENU_RESULT_NONE);
    ASSERT_TRUE(menu->opened_sub_menu);
    EXPECT_FALSE(menu->opened_sub_menu->opened_sub_menu);
    middle_line->result = MENU_RESULT_BACK;
    EXPECT_EQ(frame(*menu), MENU_RESULT_NONE);
    EXPECT_FALSE(menu->opened_sub_menu);
    EXPECT_TRUE(engine::surface_exists(menu->surface));  // made again once shown
    top_line->result = MENU_RESULT_BACK;
    // With no sub-menu open, BACK from the top menu reaches the host.
    EXPECT_EQ(frame(*menu), MENU_RESULT_BACK);
    menu->free();
}

TEST_F(MenuTest, SubMenuResultsPassUpOnlyForCloseAndFour) {
    const struct {
        MenuResult inner;
        MenuResult reaches_host;
    } cases[] = {{MENU_RESULT_NONE, MENU_RESULT_NONE},
                 {MENU_RESULT_CLOSE, MENU_RESULT_CLOSE},
                 {MENU_RESULT_OPEN_SUB_MENU, MENU_RESULT_NONE},
                 {4, 4},
                 {MENU_RESULT_CAPTURED, MENU_RESULT_NONE},
                 {17, MENU_RESULT_NONE}};
    // Each case builds a fresh two-level menu, opens the sub-menu, and then sets the inner line's
    // result for one frame.
    for (const auto& c : cases) {
        auto inner_line = std::make_shared<ResultLine>(20);
        auto top_line = std::make_shared<ResultLine>(20, definition_of({}, {inner_line}, {}));
        auto top = definition_of({}, {top_line}, {});
        auto menu = top->create_instance();
        top_line->result = MENU_RESULT_OPEN_SUB_MENU;
        frame(*menu);
        top_line->result = MENU_RESULT_NONE;
        inner_line->result = c.inner;
        // Of the listed results, only CLOSE and 4 pass from a sub-menu to the host. 17 does not,
        // though at the top level it does.
        EXPECT_EQ(frame(*menu), c.reaches_host) << c.inner;
        EXPECT_TRUE(menu->opened_sub_menu) << c.inner;  // only BACK closes it
        menu->free();
    }
}

TEST_F(MenuTest, AResultOfANonSubMenuEntryAsksToOpenButOpensNothing) {
    auto line = std::make_shared<ResultLine>(20);
    line->result = MENU_RESULT_OPEN_SUB_MENU;
    auto top = definition_of({}, {line}, {});
    auto menu = top->create_instance();
    EXPECT_EQ(frame(*menu), MENU_RESULT_NONE);
    EXPECT_FALSE(menu->opened_sub_menu);
    // Asking directly also fails, since the active entry has no sub-menu definition.
    EXPECT_FALSE(menu->open_sub_menu_at_active_body_entry());
    menu->free();
}

TEST_F(MenuTest, TopLevelResultsAndTheBackKeyReachTheHost) {
    auto line = std::make_shared<ResultLine>(20);
    auto top = definition_of({}, {line}, {});
    auto menu = top->create_instance();
    line->result = 17;
    // At the top level any result, even one without a name, reaches the host.
    EXPECT_EQ(frame(*menu), 17);
    line->result = MENU_RESULT_NONE;
    bool back = false;
    // This controller has only the keyboard enabled, and it reports BACK as pressed whenever back
    // is set.
    MenuController keyboard;
    keyboard.is_keyboard_enabled = [] { return true; };
    keyboard.check_pressed = [&](MenuInput a) { return back && a == MENU_INPUT_BACK; };
    EXPECT_EQ(menu->step(keyboard, 0, 0, 0, 0, 300, 200), MENU_RESULT_NONE);
    back = true;
    // The BACK key makes the step return BACK even though the entry returns NONE.
    EXPECT_EQ(menu->step(keyboard, 0, 0, 0, 0, 300, 200), MENU_RESULT_BACK);
    EXPECT_EQ(menu->step(controller, 0, 0, 0, 0, 300, 200), MENU_RESULT_NONE);  // not without a keyboard
    menu->free();
}

TEST_F(MenuTest, AHolderKeepsItsStateAndContentHeightWhileASubMenuIsOpen) {
    auto sub_line = std::make_shared<ResultLine>(20);
    auto opener = std::make_shared<ResultLine>(50, definition_of({}, {sub_line}, {}));
    std::vector<MenuEntryDefinitionRef> body;
    for (int i = 0; i < 6; ++i) body.push_back(std::make_shared<ResultLine>(50));
    // Seven 50-pixel lines make 350 of content, with the opener last at index 6.
    body.push_back(opener);
    auto top = definition_of({}, body, {});
    auto menu = top->create_instance();
    frame(*menu);
    menu->body->set_active_entry(6);
    // Both offsets are set so the holder is left scrolled, without easing.
    menu->body->draw_offset_y = -150;
    menu->body->animated_draw_offset_y = -150;
    // This is measured before the sub-menu opens, to compare with what the holder reports while
    // the sub-menu is shown.
    const double height = menu->get_total_content_height(300);
    opener->result = MENU_RESULT_OPEN_SUB_MENU;
    // The default rule keeps a valid active index, so the opener is stepped as the active entry.
    menu->step(controller, 0, 0, 10, 20, 310, 220);
    ASSERT_TRUE(menu->opened_sub_menu);
    opener->result = MENU_RESULT_NONE;
    // While the sub-menu is open, the total content height is still the holder's.
    EXPECT_EQ(menu->get_total_content_height(300), height);
    frame(*menu);
    frame(*menu);
    sub_line->result = MENU_RESULT_BACK;
    // The sub-menu's line returns BACK, which closes the sub-menu.
    frame(*menu);
    ASSERT_FALSE(menu->opened_sub_menu);
    // The holder's scroll was neither reset nor eased while it was hidden.
    EXPECT_EQ(menu->body->draw_offset_y, -150);
    EXPECT_EQ(menu->body->animated_draw_offset_y, -150);
    menu->free();
}

TEST_F(MenuTest, FreeingInvokesTheHoldersEventBeforeTheSubMenusAndOncePerMenu) {
    std::vector<std::string> order;
    auto sub = definition_of({}, {std::make_shared<ResultLine>(20)}, {});
    auto opener = std::make_shared<ResultLine>(20, sub);
    auto top = definition_of({}, {opener}, {});
    // Listeners on the definitions record each menu's free event.
    top->free_event.listen([&](const EventArgs&) { order.push_back("top"); });
    sub->free_event.listen([&](const EventArgs&) { order.push_back("sub"); });
    auto first = top->create_instance();
    auto second = top->create_instance();
    opener->result = MENU_RESULT_OPEN_SUB_MENU;
    frame(*first);
    ASSERT_TRUE(first->opened_sub_menu);
    // Freeing the holder fires its own event first and then the open sub-menu's event.
    first->free();
    EXPECT_EQ(order, (std::vector<std::string>{"top", "sub"}));
    EXPECT_FALSE(first->opened_sub_menu);
    EXPECT_TRUE(first->body->entries.empty());
    // The second instance never opened a sub-menu, so only the top event fires again.
    second->free();
    EXPECT_EQ(order, (std::vector<std::string>{"top", "sub", "top"}));
}

namespace {

// A line whose step runs `on_step` (a host closing the menu from an entry's callback) and then goes on using its
// own entry, as the entry types do after their callbacks.
class ClosingLine : public MenuEntryDefinition {
public:
    std::function<void()> on_step;
    MenuResult result = MENU_RESULT_NONE;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController&, double, double, bool is_active, double, double,
                             double) override {
        // It acts only when it is active and has something to run, as the closer set up by the
        // test does.
        if (!is_active || !on_step) return MENU_RESULT_NONE;
        on_step();
        // This write comes after on_step, which may have freed the menu, so the entry is used
        // after the free within the same step.
        entry.custom_state.struct_value().set("stepped", engine::RValue(true));
        return result;
    }
    double _get_height_virtual(MenuEntry&, double) override { return 20; }
};

}  // namespace

// A host frees its menu from inside the menu's own step (a button that closes the popup): the step finishes on
// whole entries, stops stepping the closed menu, passes the entry's result up, and only then frees the sections.
// Stepped in the body itself and in an open sub-menu, whose holder the entry frees.
TEST_F(MenuTest, AMenuFreedInsideItsOwnStepFinishesTheStepAndIsFreedAfterIt) {
    // A sub-menu passes only CLOSE and 4 up to its holder.
    const struct {
        bool in_sub_menu;
        MenuResult result, reaches_host;
    } cases[] = {{false, MENU_RESULT_NONE, MENU_RESULT_NONE}, {false, 17, 17},
                 {true, MENU_RESULT_NONE, MENU_RESULT_NONE}, {true, MENU_RESULT_CLOSE, MENU_RESULT_CLOSE}};
    for (const auto& c : cases) {
        const bool in_sub_menu = c.in_sub_menu;
        SCOPED_TRACE(std::string(in_sub_menu ? "sub-menu " : "body ") + std::to_string(c.result));
        auto closer = std::make_shared<ClosingLine>();
        closer->result = c.result;
        std::vector<MenuEntryDefinitionRef> lines{closer, std::make_shared<ResultLine>(20)};
        auto opener = std::make_shared<ResultLine>(20, definition_of({}, lines, {}));
        // In the body case the closer is the top menu's first line; in the sub-menu case the top
        // menu holds only the opener.
        auto top = in_sub_menu ? definition_of({}, {opener}, {}) : definition_of({}, lines, {});
        int freed = 0;
        top->free_event.listen([&](const EventArgs&) { ++freed; });
        std::shared_ptr<Menu> menu = top->create_instance();
        // The mouse moves over the body at every step, so the section looks for the hovered entry afterwards.
        MenuController mouse;
        mouse.is_mouse_enabled = [] { return true; };
        // mouse_y grows by one at each step, so the mouse counts as moved every time.
        double mouse_y = 5;
        if (in_sub_menu) {
            opener->result = MENU_RESULT_OPEN_SUB_MENU;
            // This opens the sub-menu, with the opener active and the mouse over its row at 0..20.
            menu->step(mouse, 20, mouse_y++, 0, 0, 300, 200);
            ASSERT_TRUE(menu->opened_sub_menu);
            opener->result = MENU_RESULT_NONE;
        }
        // The closer frees the whole menu, holder included, from inside its own step.
        closer->on_step = [&] { menu->free(); };
        const MenuResult result = menu->step(mouse, 20, mouse_y++, 0, 0, 300, 200);
        // The closer's result still reaches the host, by the same rules as without the free.
        EXPECT_EQ(result, c.reaches_host);
        // The free event fires once, even though the step ran on after the free.
        EXPECT_EQ(freed, 1);
        EXPECT_TRUE(menu->is_freed());
        EXPECT_TRUE(menu->body->entries.empty());
        EXPECT_FALSE(menu->opened_sub_menu);
        EXPECT_EQ(menu->step(mouse, 20, mouse_y++, 0, 0, 300, 200), MENU_RESULT_NONE);  // a freed menu does nothing
        menu->free();
        // A second free fires no second event.
        EXPECT_EQ(freed, 1);
    }
}
