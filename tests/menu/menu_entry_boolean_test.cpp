// Boolean entries: toggling through the setter, the setter's result, and the value text kept in step with the
// getter at each render.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry_support.h"
#include "key_controller.h"
#include "menu/menu_shorthands.h"

using namespace qm;

namespace {

// record holds the "flag" field that ME_field_bool reads and writes. keys is a controller whose
// keyboard switch, pressed set and cursor log the tests set and read.
class BooleanEntryTest : public test::EntryTest {
protected:
    engine::RValue record = engine::RValue::record();
    test::KeyController keys;

    engine::RValue field() const { return record.struct_value().get("flag"); }
    // Steps the entry in the row starting at (10, 20) and reaching x 300. The default mouse_y of
    // 25 puts the pointer just inside the row's top.
    MenuResult step(MenuEntry& entry, bool active, double mouse_y = 25) {
        return entry.step(keys.controller, 50, mouse_y, active, 10, 20, 300);
    }
};

}  // namespace

TEST_F(BooleanEntryTest, EachPressTogglesTheFieldOnceAndWritesANumber) {
    // With the keyboard off, only the mouse presses can toggle.
    keys.keyboard = false;
    record.struct_value().set("flag", true);
    auto def = ME_field_bool("Show ids", record, "flag");
    MenuEntry entry(def, nullptr);
    // Starting from true, three clicks give 0, 1, 0, written as numbers rather than booleans.
    const double expected[] = {0, 1, 0};
    for (double value : expected) {
        left_down();
        EXPECT_EQ(step(entry, true), MENU_RESULT_NONE);
        // The second step sees the button held, not newly pressed, so it does not toggle again.
        idle();  // held: no second toggle
        EXPECT_EQ(step(entry, true), MENU_RESULT_NONE);
        left_up();
        ASSERT_TRUE(field().is_real());
        EXPECT_EQ(field().real_value(), value);
    }
    // Two hovered steps in each of three rounds give six pointer requests.
    EXPECT_EQ(keys.cursors.size(), 6u);  // the pointer, in every hovered step
}

TEST_F(BooleanEntryTest, OnlyTheActiveEnabledEntryToggles) {
    struct Case {
        const char* name;
        bool active, enabled, keyboard, confirm, press;
        double mouse_y;
        bool toggles;
    };
    // The hit area runs from the row top at 20 down to 20 + h inclusive. So 20 + h still toggles
    // and 21 + h does not.
    const auto h = [] { return ME_boolean("Label", {}, {}, {})->label_scribble_height - 2; }();
    const Case cases[] = {
        {"click", true, true, false, false, true, 25, true},
        {"click on the bottom edge of the own height", true, true, false, false, true, 20 + h, true},
        {"click just below it", true, true, false, false, true, 21 + h, false},
        {"not active", false, true, false, false, true, 25, false},
        {"disabled", true, false, false, false, true, 25, false},
        {"confirm on a keyboard controller", true, true, true, true, false, 500, true},
        {"confirm while the keyboard is off", true, true, false, true, false, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int writes = 0;
        const bool enabled = c.enabled;
        // The getter returns false, so a toggle must write 1. Returning CLOSE lets the step's
        // result show whether the setter ran.
        auto def = ME_boolean(
            "Label", [] { return engine::RValue(false); },
            [&writes](const engine::RValue& v) {
                ++writes;
                EXPECT_EQ(v.real_value(), 1);
                return MENU_RESULT_CLOSE;
            },
            _checkbox_formatter, [enabled] { return enabled; });
        MenuEntry entry(def, nullptr);
        keys.keyboard = c.keyboard;
        keys.pressed.clear();
        // Confirm toggles only while the controller's keyboard is on. A mouse_y of 500 keeps the
        // pointer off the row in those cases.
        if (c.confirm) keys.pressed.insert(MENU_INPUT_CONFIRM);
        keys.cursors.clear();
        if (c.press) left_down();
        else idle();
        EXPECT_EQ(step(entry, c.active, c.mouse_y), c.toggles ? MENU_RESULT_CLOSE : MENU_RESULT_NONE);
        EXPECT_EQ(writes, c.toggles ? 1 : 0);
        // A disabled entry asks for no cursor at all.
        if (!c.enabled) { EXPECT_TRUE(keys.cursors.empty()); }
        left_up();
    }
}

TEST_F(BooleanEntryTest, TheValueTextFollowsTheGetterAndIsRebuiltOnlyWhenItChanges) {
    engine::RValue value;  // undefined at first
    int formatted = 0;
    bool enabled = true;
    auto def = ME_boolean(
        "Sound", [&] { return value; }, [](const engine::RValue&) { return MENU_RESULT_NONE; },
        [&](const engine::RValue& v) {
            ++formatted;
            return _checkbox_formatter(v);
        },
        [&] { return enabled; });
    MenuEntry entry(def, nullptr);
    const auto render = [&](bool active) {
        return drawn([&] { entry.render(keys.controller, 0, 0, active, 10, 20, 300); }, "scribble_draw");
    };

    // With an undefined value, only the label is drawn and the formatter is never called.
    auto calls = render(false);  // no value yet: the label alone
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Sound");
    EXPECT_EQ(formatted, 0);

    value = engine::RValue(true);
    calls = render(true);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, "[[x]");
    // The value text is drawn at the row's right edge, x 300, level with its top at y 20.
    EXPECT_EQ((std::vector<double>{calls[1].args[0], calls[1].args[1]}), (std::vector<double>{300, 20}));
    EXPECT_EQ(formatted, 1);

    // 1.0 compares equal to true, so the formatter does not run again.
    value = engine::RValue(1.0);  // equal to true: kept
    enabled = false;              // and a disabled entry keeps its colours
    for (bool active : {true, false}) {
        calls = render(active);
        ASSERT_EQ(calls.size(), 2u);
        // Label and value share one colour: 0x808080 when active and 0x222222 when not, even while
        // the entry is disabled.
        EXPECT_EQ(def->label_scribble->blend_colour(), active ? 0x808080 : 0x222222);
        EXPECT_EQ(def->value_scribble->blend_colour(), active ? 0x808080 : 0x222222);
    }
    EXPECT_EQ(formatted, 1);

    // A changed value rebuilds the text, and the formatter count rises to 2.
    value = engine::RValue(0.0);
    EXPECT_EQ(render(false)[1].text, "[[ ]");
    EXPECT_EQ(formatted, 2);
}
