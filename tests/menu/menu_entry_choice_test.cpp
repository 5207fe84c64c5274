// Choice entries: opening the dropdown, picking, the ways it closes, its place and the value box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "entry_support.h"
#include "key_controller.h"
#include "menu/menu.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_shorthands.h"

using namespace qm;

namespace {

class ChoiceEntryTest : public test::EntryTest {
protected:
    engine::RValue value = engine::RValue("pear");
    std::vector<engine::RValue> written;
    MenuResult reply = MENU_RESULT_NONE;
    bool enabled = true;
    std::vector<std::string> formatted;  // "value/index" per formatter call
    test::KeyController keys;
    std::shared_ptr<_MenuEntryDefinitionChoice> def;
    std::unique_ptr<MenuEntry> entry;

    void make(std::vector<engine::RValue> choices = {"apple", "pear", "plum", "pear"}) {
        def = ME_choice(
            "Fruit", [this] { return value; },
            [this](const engine::RValue& v) {
                written.push_back(v);
                value = v;
                return reply;
            },
            std::move(choices),
            [this](const engine::RValue& v, const engine::RValue& index) {
                formatted.push_back(v.to_string() + "/" + index.to_string());
                return v.to_string();
            },
            [this] { return enabled; });
        entry = def->create_instance(nullptr);
        keys.keyboard = false;
    }
    // One step of the line from x 100 to 400 at y 50.
    MenuResult step(double mouse_x, double mouse_y, bool active = true) {
        return entry->step(keys.controller, mouse_x, mouse_y, active, 100, 50, 400);
    }
    MenuResult click(double mouse_x, double mouse_y, int button = engine::mb_left) {
        frame([button] { engine::input_mouse_button_event(button, true); });
        const MenuResult r = step(mouse_x, mouse_y);
        frame([button] { engine::input_mouse_button_event(button, false); });
        return r;
    }
    void open() {
        ASSERT_EQ(click(150, 55), MENU_RESULT_NONE);
        ASSERT_TRUE(def->dropdown_menu);
    }
    // The middle of dropdown item i, where its function entry is hovered.
    double item_x() const { return def->dX1 + (def->dX2 - def->dX1) / 2 - 5; }
    double item_y(int i) const {
        auto& items = def->dropdown_menu->body->entries;
        const double h = std::floor(items[0]->get_height(100));
        return def->dY1 + (i + 0.5) * h;
    }
};

}  // namespace

TEST_F(ChoiceEntryTest, AClickOpensADropdownAtTheLinesRightEndWithTheFirstEqualValueActive) {
    make();
    EXPECT_EQ(click(150, 55), MENU_RESULT_NONE);  // the opening step itself
    ASSERT_TRUE(def->dropdown_menu);
    auto& items = def->dropdown_menu->body->entries;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(def->dropdown_menu->body->active_entry_index, 1);  // the first "pear"
    double widest = 0;
    for (auto& item : items) {
        auto* function = dynamic_cast<_MenuEntryDefinitionFunction*>(item->menu_entry_definition.get());
        ASSERT_NE(function, nullptr);
        widest = std::max(widest, function->label_scribble->get_width());
    }
    EXPECT_EQ(static_cast<_MenuEntryDefinitionFunction&>(*items[2]->menu_entry_definition).label,
              "[pin_right]plum[/]");
    EXPECT_EQ(def->dX1, std::floor(400 - 10 - widest));
    EXPECT_EQ(def->dY1, 50);
    EXPECT_EQ(def->dX2, 400);
    EXPECT_EQ(def->dY2, std::ceil(50 + def->dropdown_menu->get_total_content_height(10 + widest)));
    // The dropdown's labels come from the formatter given the value alone.
    EXPECT_EQ(formatted, (std::vector<std::string>{"apple/undefined", "pear/undefined", "plum/undefined",
                                                   "pear/undefined"}));

    // A value not among the choices opens with no item active.
    make();
    value = engine::RValue("fig");
    open();
    EXPECT_EQ(def->dropdown_menu->body->active_entry_index, -1);
}

TEST_F(ChoiceEntryTest, PickingAnItemWritesItClosesTheDropdownAndHoldsTheInputForThatStep) {
    const struct {
        MenuResult reply, result;
    } cases[] = {{MENU_RESULT_NONE, MENU_RESULT_CAPTURED},
                 {MENU_RESULT_CLOSE, MENU_RESULT_CAPTURED},
                 {MENU_RESULT_BACK, MENU_RESULT_CAPTURED},
                 {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        make();
        reply = c.reply;
        written.clear();
        open();
        std::shared_ptr<Menu> dropdown = def->dropdown_menu;
        const double x = item_x(), y = item_y(2);
        // Move onto "plum": the dropdown's focus follows the pointer.
        EXPECT_EQ(step(x, y), MENU_RESULT_CAPTURED);
        EXPECT_EQ(dropdown->body->active_entry_index, 2);
        // Press a pixel further: the pick runs inside the dropdown's step, which then goes on moving its focus.
        EXPECT_EQ(click(x + 1, y), c.result);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].string_value(), "plum");
        EXPECT_FALSE(def->dropdown_menu);
        EXPECT_TRUE(dropdown->body->entries.empty());  // freed once its step was over
        EXPECT_EQ(step(x, y), MENU_RESULT_NONE);
    }
}

TEST_F(ChoiceEntryTest, TheDropdownClosesUnchangedOnAClickOutsideARightClickOrTheBackKey) {
    make();
    open();
    const double inside_x = def->dX1 + 1;
    const double inside_y = def->dY2;  // the edge counts as inside
    EXPECT_EQ(click(inside_x, inside_y), MENU_RESULT_CAPTURED);
    EXPECT_TRUE(def->dropdown_menu);

    EXPECT_EQ(click(inside_x, inside_y, engine::mb_right), MENU_RESULT_NONE);
    EXPECT_FALSE(def->dropdown_menu);

    open();
    EXPECT_EQ(click(def->dX2 + 50, def->dY2 + 50), MENU_RESULT_NONE);
    EXPECT_FALSE(def->dropdown_menu);

    // On the line left of the dropdown: closed and opened afresh in the same step.
    open();
    const std::shared_ptr<Menu> first = def->dropdown_menu;
    ASSERT_LT(def->dX1, 400);
    EXPECT_EQ(click(def->dX1 - 20, 55), MENU_RESULT_NONE);
    ASSERT_TRUE(def->dropdown_menu);
    EXPECT_NE(def->dropdown_menu, first);
    EXPECT_EQ(def->dropdown_menu->body->active_entry_index, 1);

    // The back key of a keyboard controller closes only the dropdown.
    keys.keyboard = true;
    keys.pressed = {MENU_INPUT_BACK};
    EXPECT_EQ(step(-10, -10), MENU_RESULT_CAPTURED);
    EXPECT_FALSE(def->dropdown_menu);
    EXPECT_TRUE(written.empty());
}

TEST_F(ChoiceEntryTest, AnInactiveEntryKeepsItsDropdownUnsteppedAndDisablingOnlyStopsOpening) {
    make();
    open();
    const double x = item_x(), y = item_y(2);
    EXPECT_EQ(step(x, y, false), MENU_RESULT_NONE);
    EXPECT_EQ(def->dropdown_menu->body->active_entry_index, 1);  // not stepped: the focus did not follow
    EXPECT_EQ(step(x, y + 1), MENU_RESULT_CAPTURED);             // active again: stepped, the focus follows
    EXPECT_EQ(def->dropdown_menu->body->active_entry_index, 2);
    EXPECT_TRUE(written.empty());
    enabled = false;  // an open dropdown still works
    EXPECT_EQ(click(x, y), MENU_RESULT_CAPTURED);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FALSE(def->dropdown_menu);
    EXPECT_EQ(click(150, 55), MENU_RESULT_NONE);  // but a disabled entry does not open
    EXPECT_FALSE(def->dropdown_menu);

    // Confirm opens it on a keyboard controller; the opening step returns nothing.
    enabled = true;
    keys.keyboard = true;
    keys.pressed = {MENU_INPUT_CONFIRM};
    EXPECT_EQ(step(-10, -10), MENU_RESULT_NONE);
    EXPECT_TRUE(def->dropdown_menu);
}

TEST_F(ChoiceEntryTest, AnEmptyListOpensANarrowEmptyDropdownAndFreeingTheEntryClosesIt) {
    make({});
    open();
    EXPECT_EQ(def->dX2 - def->dX1, 10);
    EXPECT_EQ(def->dY2 - def->dY1, 0);
    EXPECT_EQ(step(-10, -10), MENU_RESULT_CAPTURED);
    EXPECT_EQ(click(-10, -10, engine::mb_right), MENU_RESULT_NONE);
    EXPECT_FALSE(def->dropdown_menu);

    make();
    open();
    const std::shared_ptr<Menu> dropdown = def->dropdown_menu;
    ASSERT_FALSE(dropdown->body->entries.empty());
    entry->free();
    EXPECT_FALSE(def->dropdown_menu);
    EXPECT_TRUE(dropdown->body->entries.empty());
}

TEST_F(ChoiceEntryTest, InAMenuTheOpenDropdownKeepsTheFocusWhileThePointerCrossesOtherLines) {
    make();
    auto other = ME_boolean("Other", [] { return engine::RValue(false); },
                            [](const engine::RValue&) { return MENU_RESULT_NONE; }, _checkbox_formatter);
    MenuDefinition menu_def({}, {def, other}, {});
    auto menu = menu_def.create_instance();
    const auto menu_step = [&](double x, double y) { return menu->step(keys.controller, x, y, 0, 0, 400, 300); };
    idle();
    menu_step(20, 5);
    ASSERT_EQ(menu->body->active_entry_index, 0);
    frame([] { engine::input_mouse_button_event(engine::mb_left, true); });
    menu_step(20, 5);
    frame([] { engine::input_mouse_button_event(engine::mb_left, false); });
    ASSERT_TRUE(def->dropdown_menu);
    const double row = menu->body->entry_rects[1].y1 + 2;
    EXPECT_EQ(menu_step(20, row), MENU_RESULT_CAPTURED);  // over "Other": the focus stays
    EXPECT_EQ(menu->body->active_entry_index, 0);
    menu->free();
    EXPECT_FALSE(def->dropdown_menu);  // freed with the menu
}

TEST_F(ChoiceEntryTest, TheValueBoxShowsTheFormattedValueWithItsIndexAndIsAtLeast85Wide) {
    make();
    formatted.clear();
    const auto rects = drawn([&] { entry->render(keys.controller, 0, 0, true, 100, 50, 400); },
                             "draw_rectangle_colour");
    EXPECT_EQ(formatted, std::vector<std::string>{"pear/1"});
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].args[0], 400 - 85 - 1);  // the frame, one pixel round the box
    EXPECT_EQ(rects[0].args[2], 401);
    EXPECT_EQ(rects[1].args[0], 400 - 85);
    EXPECT_EQ(rects[1].args[4], 0x252426);
    EXPECT_EQ(rects[0].args[4], 0x808090);

    value = engine::RValue("a rather long name of a fruit");
    formatted.clear();
    const auto wide = drawn([&] { entry->render(keys.controller, 0, 0, true, 100, 50, 400); });
    EXPECT_EQ(formatted, std::vector<std::string>{"a rather long name of a fruit/-1"});
    double box_left = 0, text_x = 0;
    for (const auto& r : wide) {
        if (r.call == "draw_rectangle_colour" && r.args[4] == 0x252426) box_left = r.args[0];
        if (r.call == "scribble_draw" && r.text == "a rather long name of a fruit") text_x = r.args[0];
    }
    EXPECT_LT(box_left, 400 - 85);
    EXPECT_EQ(text_x, 400);
}
