// Function and sub-menu entries: the click rule, results through menus and sub-menus, and their drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry_support.h"
#include "menu/menu.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_sub_menu.h"

using namespace qm;

namespace {

// Tests function entries and sub-menu entries. Each entry comes from make, whose callback counts
// calls in calls and answers with reply, and whose enabled test reads enabled, so a test sets
// these fields before a step and checks them after it. The steps pass (x1, y1, x2) = (0, 100,
// 200), which puts each entry's row from y 100 and x 0 to 200. Some tests put entries inside whole
// menus to see how results travel through a menu and its sub-menu. The lambdas capture this, so
// the fixture must outlive every definition it makes.
class FunctionEntryTest : public test::EntryTest {
protected:
    int calls = 0;
    MenuResult reply = MENU_RESULT_CLOSE;
    bool enabled = true;

    std::shared_ptr<_MenuEntryDefinitionFunction> make(const std::string& label = "Start") {
        return std::make_shared<_MenuEntryDefinitionFunction>(
            label,
            [this] {
                ++calls;
                return reply;
            },
            [this] { return enabled; });
    }
};

}  // namespace

// The table runs each combination of focus, enabled state, controller switches and pointer place
// through one step of a fresh entry. It checks the callback count, the result and the cursor
// request.
TEST_F(FunctionEntryTest, FiresOnlyWhenActiveEnabledAndClickedOrConfirmed) {
    struct Case {
        const char* name;
        // active is the step's active flag; mouse, keyboard and confirm go to the test controller;
        // inside picks y 105 on the row or y 300 below it; pressed chooses a press or a plain
        // hover.
        bool active, enabled, mouse, keyboard, confirm, inside, pressed;
        bool fires, pointer;
    };
    const Case cases[] = {
        {"click on the row", true, true, true, false, false, true, true, true, true},
        {"hover without a press", true, true, true, false, false, true, false, false, true},
        {"click outside the row", true, true, true, false, false, false, true, false, false},
        {"not the active entry", false, true, true, false, false, true, true, false, false},
        {"disabled", true, false, true, false, false, true, true, false, false},
        {"mouse switched off", true, true, false, false, false, true, true, false, false},
        {"confirm on a keyboard controller, pointer away", true, true, true, true, true, false, false, true, false},
        {"confirm while the keyboard is off", true, true, true, false, true, false, false, false, false},
        {"confirm while disabled", true, false, true, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto def = make();
        auto entry = def->create_instance(nullptr);
        test::TestController ctl;
        ctl.mouse = c.mouse;
        ctl.keyboard = c.keyboard;
        ctl.confirm = c.confirm;
        enabled = c.enabled;
        // The counter is reset so that each case counts only its own calls.
        calls = 0;
        if (c.pressed) left_down();
        else idle();
        const double y = c.inside ? 105 : 300;
        const MenuResult r = entry->step(ctl.controller, 50, y, c.active, 0, 100, 200);
        // A firing entry returns the callback's reply, which is CLOSE in every case, and a silent
        // one returns NONE.
        EXPECT_EQ(calls, c.fires ? 1 : 0);
        EXPECT_EQ(r, c.fires ? MENU_RESULT_CLOSE : MENU_RESULT_NONE);
        // The pointer cursor follows hovering alone: a hover with no press still asks for it, but
        // an inactive or disabled entry, or one with the mouse off, asks for nothing.
        EXPECT_EQ(ctl.cursors, c.pointer ? std::vector<MenuCursor>{MENU_CURSOR_POINTER} : std::vector<MenuCursor>{});
        // The button is released so that a held press cannot leak into the next case.
        left_up();
    }
}

TEST_F(FunctionEntryTest, HoldingTheButtonFiresOnceAndTheCallbackResultPassesUnchanged) {
    auto def = make();
    auto entry = def->create_instance(nullptr);
    test::TestController ctl;
    // The 7 is outside the named results and shows that any value passes through unchanged,
    // OPEN_SUB_MENU included.
    for (MenuResult reply_value : {MENU_RESULT_BACK, MENU_RESULT_CLOSE, MENU_RESULT_OPEN_SUB_MENU, 7}) {
        reply = reply_value;
        calls = 0;
        left_down();
        EXPECT_EQ(entry->step(ctl.controller, 10, 101, true, 0, 100, 200), reply_value);
        idle();  // still held
        // The entry fires on the frame the press starts, not while the button stays down, so the
        // second step returns NONE.
        EXPECT_EQ(entry->step(ctl.controller, 10, 101, true, 0, 100, 200), MENU_RESULT_NONE);
        left_up();
        EXPECT_EQ(entry->step(ctl.controller, 10, 101, true, 0, 100, 200), MENU_RESULT_NONE);
        // One press makes one call across all three steps.
        EXPECT_EQ(calls, 1);
    }
    // Nothing is silent about a click on these types: no sound.
    EXPECT_TRUE(sounds().empty());
}

TEST_F(FunctionEntryTest, TheHoverRowIsTheOwnHeightFromTheUnpaddedTop) {
    auto def = make();
    // The order is left, top, right, bottom, so 30 is added above and 10 below.
    def->set_paddings(4, 30, 6, 10);
    auto entry = def->create_instance(nullptr);
    const double h = def->label_scribble_height - 2;
    ASSERT_GT(h, 5);
    // The height is the row plus the top and bottom paddings: h + 30 + 10.
    EXPECT_EQ(entry->get_height(120), h + 40);
    test::TestController ctl;
    const struct {
        double x, y;
        bool fires;
    } cases[] = {{0, 100, true}, {200, 100 + h, true}, {200, 100 + h + 1, false}, {201, 110, false},
                 {-1, 110, false}, {100, 99, false}};
    for (const auto& c : cases) {
        calls = 0;
        left_down();
        entry->step(ctl.controller, c.x, c.y, true, 0, 100, 200);
        EXPECT_EQ(calls, c.fires ? 1 : 0) << c.x << "," << c.y;
        left_up();
    }
}

TEST_F(FunctionEntryTest, DrawsItsLabelCentredInTheColourOfItsState) {
    auto def = make("Run");
    // Left padding 10 and top padding 5, so the label's y is 40 + 5 = 45.
    def->set_paddings(10, 5, 0, 0);
    auto entry = def->create_instance(nullptr);
    test::TestController ctl;
    const struct {
        bool active, enabled;
        int colour;
    } cases[] = {{false, true, 0x222222}, {true, true, 0x808080}, {true, false, 0x666666}, {false, false, 0x666666}};
    for (const auto& c : cases) {
        enabled = c.enabled;
        auto calls_made = drawn([&] { entry->render(ctl.controller, 0, 0, c.active, 0, 40, 101); }, "scribble_draw");
        // Each render draws the label exactly once.
        ASSERT_EQ(calls_made.size(), 1u);
        EXPECT_EQ(calls_made[0].text, "Run");
        // Centred between the padded edges 10 and 101: 55.5 rounds to the even 56.
        EXPECT_EQ(calls_made[0].args, (std::vector<double>{56, 45}));
        EXPECT_EQ(def->label_scribble->blend_colour(), c.colour);
        EXPECT_EQ(def->label_scribble->blend_alpha(), 1);
    }
}

TEST_F(FunctionEntryTest, ASubMenuEntryShowsAnArrowAndOpensAFreshMenuThatPassesCloseAndLeavesOnBack) {
    MenuResult inner_reply = MENU_RESULT_BACK;
    // The inner menu's only entry answers with inner_reply, which starts as BACK and later becomes
    // CLOSE.
    auto inner_line = std::make_shared<_MenuEntryDefinitionFunction>("Inner", [&] { return inner_reply; });
    auto inner = std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{},
                                                  std::vector<MenuEntryDefinitionRef>{inner_line},
                                                  std::vector<MenuEntryDefinitionRef>{});
    int inner_menus_freed = 0;
    // Counts the freed instances of the inner menu, which shows that BACK destroys the opened
    // sub-menu.
    inner->free_event.listen([&](const EventArgs&) { ++inner_menus_freed; });
    auto sub = std::make_shared<_MenuEntryDefinitionSubMenu>("Start session (local)", inner);
    // The arrow is added only to the drawn text; the label field keeps the plain text.
    EXPECT_EQ(sub->label_scribble->text(), "Start session (local) ->");
    EXPECT_EQ(sub->label, "Start session (local)");
    // A function entry that answers OPEN_SUB_MENU opens nothing.
    auto impostor = std::make_shared<_MenuEntryDefinitionFunction>("Fake", [] { return MENU_RESULT_OPEN_SUB_MENU; });
    // The sub-menu entry is the first body row and the impostor the second.
    MenuDefinition outer({}, {sub, impostor}, {});
    auto menu = outer.create_instance();
    test::TestController ctl;
    // Steps the outer menu over 0..300 by 0..200 with the pointer at x 100.
    auto step_at = [&](double y) { return menu->step(ctl.controller, 100, y, 0, 0, 300, 200); };
    // Each row is this high, so y row + 3 lands on the second row and y 2 on the first.
    const double row = sub->label_scribble_height - 2;

    idle();
    // The step without a press makes the impostor the active entry first, since only the active
    // entry fires.
    step_at(row + 3);  // the pointer moves onto the impostor's row
    left_down();
    EXPECT_EQ(step_at(row + 3), MENU_RESULT_NONE);
    EXPECT_EQ(menu->opened_sub_menu, nullptr);
    left_up();
    step_at(2);  // back onto the sub-menu entry
    left_down();
    // Opening a sub-menu is kept inside the menu: the host gets NONE while opened_sub_menu is set.
    EXPECT_EQ(step_at(2), MENU_RESULT_NONE);
    ASSERT_NE(menu->opened_sub_menu, nullptr);
    left_up();
    step_at(2);

    // The sub-menu's BACK closes it; the next opening makes a new menu.
    left_down();
    EXPECT_EQ(step_at(2), MENU_RESULT_NONE);
    EXPECT_EQ(menu->opened_sub_menu, nullptr);
    EXPECT_EQ(inner_menus_freed, 1);
    left_up();
    step_at(2);
    left_down();
    step_at(2);
    ASSERT_NE(menu->opened_sub_menu, nullptr);
    // The reopened sub-menu is a new instance, yet it is made from the same inner definition.
    EXPECT_EQ(menu->opened_sub_menu->menu_definition, inner.get());
    left_up();
    step_at(2);
    // Its CLOSE goes up to the host.
    inner_reply = MENU_RESULT_CLOSE;
    left_down();
    EXPECT_EQ(step_at(2), MENU_RESULT_CLOSE);
    // Freeing the outer menu ends the test, since no further step is taken after the CLOSE.
    menu->free();
}

TEST_F(FunctionEntryTest, EntriesInTheHeaderAndFooterNeverFire) {
    auto head = make("Head");
    auto foot = make("Foot");
    // The same make callback serves both entries, so calls counts a firing by either of them.
    MenuDefinition def({head}, {}, {foot});
    auto menu = def.create_instance();
    test::TestController ctl;
    ctl.keyboard = true;
    ctl.confirm = true;
    // y 2 lies in the header and y 195 in the footer of the 200-high menu; even with keyboard
    // confirm on, neither entry fires.
    for (double y : {2.0, 195.0}) {
        left_down();
        EXPECT_EQ(menu->step(ctl.controller, 100, y, 0, 0, 300, 200), MENU_RESULT_NONE);
        left_up();
    }
    EXPECT_EQ(calls, 0);
    menu->free();
}
