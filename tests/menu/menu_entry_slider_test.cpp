// Slider entries: layout from the row, dragging the value along the track, key steps and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "entry_support.h"
#include "key_controller.h"
#include "menu/menu_shorthands.h"

using namespace qm;

namespace {

// Tests slider entries on a 400-pixel row that starts at y 0. make rebuilds the definition and
// entry with given bounds and increment. Its getter reads value, and its setter records every
// write in written, stores it back and returns CLOSE, which lets a test tell a setter result from
// NONE. Each test drives step with the keys controller, whose pressed and repeated sets stand for
// key input. The controller also logs the keys asked for and the cursors requested. The layout
// fields of the definition, such as the track ends, the handle place and the drag flag, are read
// after each step.
class SliderEntryTest : public test::EntryTest {
protected:
    double value = 5;
    bool enabled = true;
    std::vector<double> written;
    // Supplies the controller's key answers and records asked keys and requested cursors.
    test::KeyController keys;
    std::shared_ptr<_MenuEntryDefinitionSlider> def;
    std::unique_ptr<MenuEntry> entry;

    void make(double min_value = 0, double max_value = 10, double increment = 0.1) {
        def = ME_slider(
            "Speed", min_value, max_value, increment, [this] { return engine::RValue(value); },
            [this](const engine::RValue& v) {
                written.push_back(v.real_value());
                value = v.real_value();
                return MENU_RESULT_CLOSE;
            },
            [](const engine::RValue& v) { return v.to_string(); }, [this] { return enabled; });
        // The entry replaces any earlier one, so each make starts with no drag and no animated
        // handle.
        entry = def->create_instance(nullptr);
    }
    // One step on the row from x 0 to 400 at y 0.
    MenuResult step(double mouse_x, double mouse_y, bool active = true) {
        return entry->step(keys.controller, mouse_x, mouse_y, active, 0, 0, 400);
    }
    // The row height is the label height less 2.
    double h() const { return def->label_scribble->get_height() - 2; }
    // For example, a row height of 21 puts the track at floor(11.5) = 11.
    double track_y() const { return std::floor(h() / 2 + 1); }
};

}  // namespace

TEST_F(SliderEntryTest, TheTrackLiesAtTheRowsRightEndAndTheHandleAtTheValue) {
    make();
    ASSERT_GT(h(), 10);
    // The pointer is far away so that this step only lays out the slider.
    step(-100, -100);
    EXPECT_EQ(def->slider_x1, 250);
    // The track takes the row's right end, from 250 to 400.
    EXPECT_EQ(def->slider_x2, 400);
    EXPECT_EQ(def->slider_y, track_y());
    EXPECT_EQ(def->handle_x, 324);  // 250 + 149 * 0.5, rounded down
    EXPECT_EQ(def->handle_y, track_y() - 1);
    // The first step puts the drawn handle on its place; later ones cover 60 % of the rest.
    EXPECT_EQ(*def->animated_handle_x, 324);
    value = 10;
    step(-100, -100);
    // The handle target is now 399, so the drawn handle moves 75 × 0.6 = 45 to 369.
    EXPECT_DOUBLE_EQ(*def->animated_handle_x, 324 + (399 - 324) * 0.6);
    EXPECT_EQ(*def->animated_handle_y, track_y() - 1);
    value = 20;  // beyond the bounds: nothing clamps the handle
    step(-100, -100);
    // A value of 20 is twice the range, so the handle goes to 250 + 149 × 2.
    EXPECT_EQ(def->handle_x, 250 + 298);
    EXPECT_TRUE(written.empty());
    // The height is the row alone, with no extra room for the track.
    EXPECT_EQ(entry->get_height(400), h());

    // Equal bounds have no range to place the handle on: it stays at the left end, a real number.
    make(5, 5, 1);
    step(-100, -100);
    EXPECT_EQ(def->handle_x, 250);
    EXPECT_EQ(*def->animated_handle_x, 250);
}

TEST_F(SliderEntryTest, APressInTheHoverBoxStartsADragAndTheValueFollowsThePointerFromTheNextStep) {
    make();
    const double y = track_y();
    const struct {
        double x, y;
        bool hovers;
    } box[] = {{247, y - 7, true}, {403, y + 6, true}, {246, y, false}, {404, y, false}, {300, y - 8, false},
               {300, y + 7, false}};
    for (const auto& p : box) {
        keys.cursors.clear();
        idle();
        step(p.x, p.y);
        EXPECT_EQ(def->hovering_slider, p.hovers) << p.x << "," << p.y;
        // Every hovering step asks for one cursor.
        EXPECT_EQ(keys.cursors.size(), p.hovers ? 1u : 0u);
    }

    left_down();
    EXPECT_EQ(step(260, y), MENU_RESULT_NONE);  // the press picks nothing
    // The press only starts the drag; the value is first written on the next step.
    EXPECT_TRUE(def->dragging_slider);
    EXPECT_TRUE(written.empty());
    idle();
    const struct {
        double x, y, value;
    } drag[] = {{325, y, 5}, {325, y, 5}, {-50, 300, 0}, {800, -300, 10}, {280, y, 2}};
    for (const auto& d : drag) {
        keys.cursors.clear();
        EXPECT_EQ(step(d.x, d.y), MENU_RESULT_CAPTURED);
        ASSERT_FALSE(written.empty());
        EXPECT_DOUBLE_EQ(written.back(), d.value) << d.x;
        // During a drag each step returns CAPTURED and asks for the drag cursor.
        EXPECT_EQ(keys.cursors, std::vector<MenuCursor>{MENU_CURSOR_DRAG});
    }
    EXPECT_EQ(written.size(), 5u);  // one write per step, also when the pointer stood still
    left_up();
    // After release the drag ends, the step returns NONE and nothing more is written.
    EXPECT_EQ(step(600, y), MENU_RESULT_NONE);
    EXPECT_FALSE(def->dragging_slider);
    EXPECT_EQ(written.size(), 5u);
}

TEST_F(SliderEntryTest, ADragEndsWhenTheEntryLosesFocusOrTheMouseButNotWhenItIsDisabled) {
    const struct {
        const char* name;
        bool active, mouse, enabled, continues;
    } cases[] = {{"disabled during the drag", true, true, false, true},
                 {"no longer the active entry", false, true, true, false},
                 {"mouse switched off", true, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        enabled = true;
        keys.mouse = true;
        // The first step lays out the track, so that the press at x 300 lands on it.
        step(-100, -100);
        left_down();
        step(300, track_y());
        ASSERT_TRUE(def->dragging_slider);
        idle();
        enabled = c.enabled;
        keys.mouse = c.mouse;
        EXPECT_EQ(step(300, track_y(), c.active), c.continues ? MENU_RESULT_CAPTURED : MENU_RESULT_NONE);
        EXPECT_EQ(def->dragging_slider, c.continues);
        left_up();
        // Each case starts over with make, so only written needs clearing here.
        written.clear();
    }
}

TEST_F(SliderEntryTest, ADisabledSliderNeitherHoversNorStartsADragNorTakesKeys) {
    make();
    enabled = false;
    // The right key is pressed together with the mouse press to show that neither is taken.
    keys.pressed = {MENU_INPUT_RIGHT};
    left_down();
    EXPECT_EQ(step(300, track_y()), MENU_RESULT_NONE);
    idle();
    EXPECT_EQ(step(300, track_y()), MENU_RESULT_NONE);
    EXPECT_FALSE(def->hovering_slider);
    EXPECT_FALSE(def->dragging_slider);
    // A disabled slider also asks for no cursor.
    EXPECT_TRUE(keys.cursors.empty());
    EXPECT_TRUE(written.empty());
}

TEST_F(SliderEntryTest, KeysStepWithinTheBoundsAndReturnTheSettersResult) {
    struct Case {
        const char* name;
        double start, increment;
        std::set<MenuInput> pressed, repeated;
        bool writes;
        double written;
    };
    // Right adds the increment and left takes it away, with a press or a repeat. The result is
    // clamped to 0..10, so 0.05 − 0.1 writes 0, and a stored 100 stepped left writes 10, not 99.9.
    // When both keys are down right wins, and an increment of 0 writes nothing.
    const Case cases[] = {
        {"right", 5, 0.1, {MENU_INPUT_RIGHT}, {}, true, 5.1},
        {"repeated left", 5, 0.1, {}, {MENU_INPUT_LEFT}, true, 4.9},
        {"right at the upper bound writes the bound", 10, 0.1, {MENU_INPUT_RIGHT}, {}, true, 10},
        {"left below the lower bound", 0.05, 0.1, {MENU_INPUT_LEFT}, {}, true, 0},
        {"right wins over left", 5, 1, {MENU_INPUT_RIGHT, MENU_INPUT_LEFT}, {}, true, 6},
        {"a value set beyond the bounds comes back", 100, 0.1, {MENU_INPUT_LEFT}, {}, true, 10},
        {"an increment of 0 writes nothing", 5, 0, {MENU_INPUT_RIGHT}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(0, 10, c.increment);
        value = c.start;
        written.clear();
        keys.pressed = c.pressed;
        keys.repeated = c.repeated;
        const MenuResult r = step(-100, -100);
        // A write returns the setter's CLOSE; no write returns NONE.
        EXPECT_EQ(r, c.writes ? MENU_RESULT_CLOSE : MENU_RESULT_NONE);
        ASSERT_EQ(written.size(), c.writes ? 1u : 0u);
        // The tolerance allows for rounding in sums such as 5 + 0.1.
        if (c.writes) { EXPECT_NEAR(written[0], c.written, 1e-12); }
    }
    // The common controller's keyboard is off: keys are not even asked.
    make();
    keys.keyboard = false;
    keys.asked.clear();
    keys.pressed = {MENU_INPUT_RIGHT};
    EXPECT_EQ(step(-100, -100), MENU_RESULT_NONE);
    EXPECT_TRUE(keys.asked.empty());
}

TEST_F(SliderEntryTest, DrawsTrackFillHandleAndValueFromTheLatestStep) {
    make();
    // The copy lets value_color change without touching the shared common style.
    def->style = std::make_shared<MenuStyling>(*CommonMenuStyle);  // a style of its own, coloured apart
    def->style->value_color = 0x445566;
    // Drawing uses the layout from the latest step, so before any step nothing is drawn.
    EXPECT_TRUE(drawn([&] { entry->render(keys.controller, 0, 0, true, 0, 0, 400); }).empty());  // no step yet
    step(-100, -100);
    const auto lines = drawn([&] { entry->render(keys.controller, 0, 0, true, 0, 0, 400); },
                             "draw_line_width_colour");
    const double y = track_y();
    ASSERT_EQ(lines.size(), 4u);
    // Track, filled part up to the drawn handle, outline and handle (8 high, 2 wide while idle).
    EXPECT_EQ(lines[0].args, (std::vector<double>{250, y, 400, y, 2, 0x808090, 0x808090}));
    // The fill runs from the track start to the drawn handle at 324, in the value colour.
    EXPECT_EQ(lines[1].args, (std::vector<double>{250, y, 324, y, 4, 0x445566, 0x445566}));
    EXPECT_EQ(lines[2].args, (std::vector<double>{324, y - 1 - 4 - 1, 324, y - 1 + 5 + 1, 4, 0x252426, 0x252426}));
    EXPECT_EQ(lines[3].args, (std::vector<double>{324, y - 1 - 4, 324, y - 1 + 5, 2, 0x445566, 0x445566}));
    const auto texts = drawn([&] { entry->render(keys.controller, 0, 0, true, 0, 0, 400); }, "scribble_draw");
    // Two texts are drawn, the label and the value; the value "5" starts at 248, 2 pixels left of
    // the track.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "5");
    EXPECT_EQ(texts[1].args[0], 248);
}
