// Float entries: key steps within their bounds on a keyboard controller, the setter's result, and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entry_support.h"
#include "key_controller.h"
#include "menu/menu_shorthands.h"

using namespace qm;

namespace {

// The setter logs each written real value and returns MENU_RESULT_CLOSE, and a step that writes
// hands that result back. keys is a scripted controller whose pressed and repeated sets decide
// which inputs register; it also records which inputs were asked about and which cursors were set.
class FloatEntryTest : public test::EntryTest {
protected:
    double value = 0;
    bool enabled = true;
    std::vector<double> written;
    test::KeyController keys;

    std::shared_ptr<_MenuEntryDefinitionFloat> make(double min_value, double max_value, double increment) {
        return ME_float(
            "Volume", min_value, max_value, increment, [this] { return engine::RValue(value); },
            [this](const engine::RValue& v) {
                written.push_back(v.real_value());
                value = v.real_value();
                return MENU_RESULT_CLOSE;
            },
            [](const engine::RValue& v) { return v.to_string(); }, [this] { return enabled; });
    }
};

}  // namespace

// Right adds the increment and clamps only at the upper bound, and left clamps only at the lower
// bound. For example, 0.9 + 0.25 = 1.15 writes 1, while left from 1.5 writes 1.25. When both keys
// are down, right is taken. A repeat counts like a press.
TEST_F(FloatEntryTest, KeysStepByTheIncrementAndEachBoundHoldsOnlyInItsDirection) {
    struct Case {
        const char* name;
        double start, increment;
        bool right_pressed, right_repeated, left_pressed, left_repeated;
        std::optional<double> written;
    };
    const Case cases[] = {
        {"right to the upper bound", 0.9, 0.25, true, false, false, false, 1.0},
        {"right at the upper bound writes it again", 1.0, 0.25, true, false, false, false, 1.0},
        {"a repeated right counts", 0.25, 0.25, false, true, false, false, 0.5},
        {"left to the lower bound", 0.1, 0.25, false, false, true, false, 0.0},
        {"a repeated left counts", 0.75, 0.25, false, false, false, true, 0.5},
        {"right wins over left", 0.5, 0.25, true, false, true, false, 0.75},
        {"left from above the upper bound is not pulled down to it", 1.5, 0.25, false, false, true, false, 1.25},
        {"right from above the upper bound sets it", 1.5, 0.25, true, false, false, false, 1.0},
        {"an increment of 0 still writes", 0.5, 0.0, true, false, false, false, 0.5},
        {"no key, no write", 0.5, 0.25, false, false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto def = make(0, 1, c.increment);
        // Built directly from the definition with no parent, so no menu takes part in the step.
        MenuEntry entry(def, nullptr);
        value = c.start;
        written.clear();
        keys.pressed.clear();
        keys.repeated.clear();
        if (c.right_pressed) keys.pressed.insert(MENU_INPUT_RIGHT);
        if (c.right_repeated) keys.repeated.insert(MENU_INPUT_RIGHT);
        if (c.left_pressed) keys.pressed.insert(MENU_INPUT_LEFT);
        if (c.left_repeated) keys.repeated.insert(MENU_INPUT_LEFT);
        // Right edge 200, pointer at (0, 0): only the scripted keys can cause a write.
        const MenuResult r = entry.step(keys.controller, 0, 0, true, 0, 0, 200);
        if (c.written) {
            ASSERT_EQ(written.size(), 1u);
            EXPECT_DOUBLE_EQ(written[0], *c.written);
            EXPECT_EQ(r, MENU_RESULT_CLOSE);
        } else {
            EXPECT_TRUE(written.empty());
            EXPECT_EQ(r, MENU_RESULT_NONE);
        }
    }
}

// In each case the controller is never even asked about an input, and no cursor is set, although
// both keys are down and the mouse button is held.
TEST_F(FloatEntryTest, NothingButAKeyOnTheActiveEnabledEntryOfAKeyboardControllerWrites) {
    const struct {
        const char* name;
        bool keyboard, active, enabled;
        bool asks_keys;
    } cases[] = {{"keyboard off (the common controller)", false, true, true, false},
                 {"not active", true, false, true, false},
                 {"disabled", true, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto def = make(0, 1, 0.25);
        MenuEntry entry(def, nullptr);
        keys.keyboard = c.keyboard;
        keys.pressed = {MENU_INPUT_RIGHT, MENU_INPUT_LEFT};
        keys.asked.clear();
        enabled = c.enabled;
        left_down();  // the mouse plays no part either
        EXPECT_EQ(entry.step(keys.controller, 10, 5, c.active, 0, 0, 200), MENU_RESULT_NONE);
        EXPECT_TRUE(keys.asked.empty());
        left_up();
    }
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(keys.cursors.empty());
}

TEST_F(FloatEntryTest, DrawsTheLabelAtTheLeftAndTheValueFlushRightInThePaddedBox) {
    auto def = make(0, 1, 0.25);
    // For paddings (4, 6, 8, 0), the label lands 4 right and 6 below the row's top-left corner
    // (10, 20), at (14, 26). The value ends 8 short of the right edge 300, at 292.
    def->set_paddings(4, 6, 8, 0);
    MenuEntry entry(def, nullptr);
    value = 0.5;
    // The height is the label's height less 2, plus the padding of 6.
    EXPECT_DOUBLE_EQ(entry.get_height(300), def->label_scribble->get_height() - 2 + 6);
    const auto calls = drawn([&] { entry.render(keys.controller, 0, 0, false, 10, 20, 300); }, "scribble_draw");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Volume");
    EXPECT_EQ((std::vector<double>{calls[0].args[0], calls[0].args[1]}), (std::vector<double>{14, 26}));
    EXPECT_EQ(calls[1].text, "0.50");
    EXPECT_EQ((std::vector<double>{calls[1].args[0], calls[1].args[1]}), (std::vector<double>{292, 26}));
}
