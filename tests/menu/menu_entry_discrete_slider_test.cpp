// Discrete slider entry: snapping to the options, picks by drag and by digit keys, sounds, hover, layout and
// drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/text/text_element.h"
#include "entry_support.h"
#include "menu/menu_entry_definition_discrete_slider.h"

using namespace qm;

namespace {

using Slider = _MenuEntryDefinitionDiscreteSlider;

// Fixture state read and written through the slider's callbacks: value is what the getter returns
// and the setter overwrites, set_values logs every setter call in order, and enabled and keyboard
// answer the enabled and keyboard-control callbacks, so a test can flip them between steps.
class DiscreteSliderTest : public test::EntryTest {
protected:
    double value = 0;
    std::vector<double> set_values;
    bool enabled = true;
    bool keyboard = false;

    // A fresh definition per call, so interaction and drag state never carry over between cases;
    // the keyboard callback ignores which slider asks, and an empty formatter means no value text
    // is drawn.
    std::shared_ptr<Slider> make(const std::vector<double>& options, Slider::Formatter formatter = {}) {
        return std::make_shared<Slider>(
            "Openness", options, [this] { return value; },
            [this](double v) {
                value = v;
                set_values.push_back(v);
                return MENU_RESULT_CLOSE;  // never used
            },
            std::move(formatter), [this](Slider&) { return keyboard; }, [this] { return enabled; });
    }
    // The row (100, 40)-(400, 100): the track runs from x 130 to 370 at y 90.
    MenuResult step(MenuEntry& entry, double mouse_x, double mouse_y = 90, bool active = true) {
        // The last three arguments are the row's left, top and right edges, so every tick position
        // below is derived from 100 and 400.
        return entry.step(ctl.controller, mouse_x, mouse_y, active, 100, 40, 400);
    }
    test::TestController ctl;
};

// x of option i of n on the track from 130 to 370.
double tick_x(int i, int n) { return 130 + 240.0 * i / (n - 1); }

}  // namespace

// Snapping happens in the first step even with the pointer at (0, 0) and no input. For example {0,
// 1} with 0.3 writes 0 once; it is not a pick, so has_been_interacted_with stays false.
TEST_F(DiscreteSliderTest, OptionsAreSortedAndAValueOffTheOptionsSnapsToTheNearestBeforeAnyInput) {
    const struct {
        std::vector<double> options;
        double value;
        std::vector<double> sets;
    } cases[] = {
        {{0, 1}, 0.3, {0}},
        {{0.1, 0.9}, 0.5, {0.1}},           // equally near: the first
        {{1, 0.25, 0.5}, 0.9, {1}},         // sorted 0.25, 0.5, 1
        {{0, 0.5, 1}, 0.500001, {}},        // equal within the tolerance: left alone
        {{0.2, 0.4}, 0.2, {}},
    };
    for (const auto& c : cases) {
        value = c.value;
        set_values.clear();
        auto def = make(c.options);
        auto entry = def->create_instance(nullptr);
        idle();
        EXPECT_EQ(step(*entry, 0, 0), MENU_RESULT_NONE);
        EXPECT_EQ(set_values, c.sets);
        EXPECT_FALSE(def->has_been_interacted_with);
    }
    // The options are stored sorted, so digit key 1 picks the smallest option, 0.25, not 1, which
    // was listed first.
    auto def = make({1, 0.25, 0.5});
    EXPECT_EQ(def->options, (std::vector<double>{0.25, 0.5, 1}));
    keyboard = true;
    auto entry = def->create_instance(nullptr);
    key_press('1');
    step(*entry, 0, 0);
    EXPECT_EQ(value, 0.25);
}

TEST_F(DiscreteSliderTest, ADragPicksFromTheStepAfterThePressAndSoundsAtEachChange) {
    value = 0;
    auto def = make({0, 0.25, 0.5, 0.75, 1});
    auto entry = def->create_instance(nullptr);
    idle();
    // Until this step has run, the track has no position, so the tick_x coordinates used below
    // would mean nothing to the entry.
    step(*entry, 0, 0);  // lays the track out
    left_down();
    EXPECT_EQ(step(*entry, tick_x(0, 5)), MENU_RESULT_NONE);  // the press starts the drag, picks nothing
    EXPECT_TRUE(def->dragging_slider);
    EXPECT_TRUE(set_values.empty());
    EXPECT_TRUE(sounds().empty());
    // The button stays held; this next frame is the first step of the drag that may pick.
    idle();
    // First pick, equal to the value: sounds once because nothing was picked before.
    EXPECT_EQ(step(*entry, tick_x(0, 5)), MENU_RESULT_CAPTURED);
    EXPECT_EQ(sounds(), std::vector<int>{18});
    EXPECT_EQ(ctl.cursors.back(), MENU_CURSOR_DRAG);
    // Across the track: one sound per change of option, none while still; off the row the pick clamps.
    for (double x : {tick_x(1, 5) - 20, tick_x(1, 5) + 20, tick_x(2, 5), tick_x(2, 5) + 1, tick_x(4, 5) + 200}) {
        EXPECT_EQ(step(*entry, x, 300), MENU_RESULT_CAPTURED);
    }
    // sounds() drains its log, so the first sound was already taken at 347; these three are the
    // changes to 0.25, 0.5 and 1.
    EXPECT_EQ(sounds(), (std::vector<int>{18, 18, 18}));
    EXPECT_EQ(value, 1);
    // The setter is called in every step of the drag; snapping added none (the value was always an option).
    EXPECT_EQ(set_values.size(), 6u);
    // Releasing ends the drag, so this step's pointer at the first tick picks nothing and value
    // keeps 1.
    left_up();
    EXPECT_EQ(step(*entry, tick_x(0, 5)), MENU_RESULT_NONE);
    EXPECT_FALSE(def->dragging_slider);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(def->has_been_interacted_with);
}

// A press released before any step of its drag picked is a click: it picks the option at the pointer once, as the
// drag's first step would have, and sounds for it. Released within the press's frame or in the next one.
TEST_F(DiscreteSliderTest, APressReleasedBeforeTheDragPickedIsAClickThatPicksAtThePointer) {
    // Each pass builds its own entry and frees it at the end, so the two release timings are
    // checked apart.
    for (const bool same_frame : {true, false}) {
        SCOPED_TRACE(same_frame ? "released in the press's frame" : "released in the next frame");
        set_values.clear();
        value = 0;
        auto def = make({0, 0.5, 1});
        auto entry = def->create_instance(nullptr);
        idle();
        step(*entry, 0, 0);
        // Drains the sound log so that only this pass's sounds are counted.
        sounds();
        if (same_frame) {
            left_click();
        } else {
            left_down();
            step(*entry, 360);
            EXPECT_TRUE(set_values.empty());  // a held press picks nothing yet
            left_up();
        }
        // x 360 is 10 from the 370 tick and 110 from the 250 tick, so the click picks option 1.
        EXPECT_EQ(step(*entry, 360), MENU_RESULT_NONE);
        EXPECT_EQ(set_values, std::vector<double>{1});
        EXPECT_EQ(sounds(), std::vector<int>{18});
        EXPECT_TRUE(def->has_been_interacted_with);
        EXPECT_FALSE(def->dragging_slider);
        // A step with no new press after the click picks nothing: the click is used up.
        idle();
        step(*entry, 140);
        EXPECT_EQ(set_values.size(), 1u);  // spent
        // A drag that has picked leaves the release alone.
        left_down();
        step(*entry, 140);
        idle();
        step(*entry, 140);
        left_up();
        step(*entry, 370);
        EXPECT_EQ(set_values, (std::vector<double>{1, 0}));
        entry->free();
    }
}

// The track runs from 130 to 370 at y 90, so the box spans x 115 to 385 and y 74 to 104, with both
// edges counting as inside. Every case presses the button, so a hover also starts a drag, and only
// a hover sets the pointer cursor.
TEST_F(DiscreteSliderTest, TheHoverBoxReachesFifteenPixelsPastTheEndsSixteenAboveAndFourteenBelow) {
    auto def = make({0, 1});
    auto entry = def->create_instance(nullptr);
    idle();
    step(*entry, 0, 0);
    const struct {
        double x, y;
        bool active, enabled, mouse;
        bool hovers;
    } cases[] = {
        {115, 74, true, true, true, true},   {385, 104, true, true, true, true}, {114, 90, true, true, true, false},
        {386, 90, true, true, true, false},  {200, 73, true, true, true, false}, {200, 105, true, true, true, false},
        {200, 90, false, true, true, false}, {200, 90, true, false, true, false}, {200, 90, true, true, false, false},
    };
    for (const auto& c : cases) {
        enabled = c.enabled;
        ctl.mouse = c.mouse;
        ctl.cursors.clear();
        left_down();
        step(*entry, c.x, c.y, c.active);
        EXPECT_EQ(def->hovering_slider, c.hovers) << c.x << "," << c.y;
        EXPECT_EQ(def->dragging_slider, c.hovers) << c.x << "," << c.y;
        EXPECT_EQ(ctl.cursors, c.hovers ? std::vector<MenuCursor>{MENU_CURSOR_POINTER} : std::vector<MenuCursor>{});
        // Releasing and stepping at (0, 0) ends any drag before the next case.
        left_up();
        step(*entry, 0, 0);
    }
}

// Disabling the slider mid-drag still lets the pick at 370 go through. A step with active false
// ends the drag without picking at 130.
TEST_F(DiscreteSliderTest, ADragGoesOnWhenTheSliderIsDisabledAndEndsWhenItLosesTheFocus) {
    auto def = make({0, 1});
    auto entry = def->create_instance(nullptr);
    idle();
    step(*entry, 0, 0);
    left_down();
    step(*entry, 130);
    idle();
    enabled = false;
    EXPECT_EQ(step(*entry, 370), MENU_RESULT_CAPTURED);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(step(*entry, 130, 90, false), MENU_RESULT_NONE);
    EXPECT_FALSE(def->dragging_slider);
    EXPECT_EQ(value, 1);
}

// Eleven options, 0 to 1 in tenths: digit n picks option n - 1, so 3 gives 0.2 and 9 gives 0.8.
// Keypad 0 maps to no option. Only keyboard control gates the pick; in the last case a disabled,
// inactive entry still picks 0.4.
TEST_F(DiscreteSliderTest, DigitKeysPickTheirOptionOnlyUnderKeyboardControl) {
    std::vector<double> eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back(i / 10.0);
    const struct {
        const char* name;
        bool control, enabled, active;
        int key;
        double picked;  // -1: nothing picked
    } cases[] = {
        {"main digit", true, true, true, '3', 0.2},
        {"keypad digit", true, true, true, engine::vk_numpad0 + 3, 0.2},
        {"ninth option", true, true, true, '9', 0.8},
        {"keypad zero has no option", true, true, true, engine::vk_numpad0, -1},
        {"without control", false, true, true, '3', -1},
        {"disabled and not active", true, false, false, '5', 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        set_values.clear();
        keyboard = c.control;
        enabled = c.enabled;
        auto def = make(eleven);
        auto entry = def->create_instance(nullptr);
        // Drains earlier sounds so that each case sees only its own.
        sounds();
        key_press(c.key);
        step(*entry, 0, 0, c.active);
        EXPECT_EQ(def->has_been_interacted_with, c.picked >= 0);
        if (c.picked >= 0) {
            EXPECT_EQ(set_values, std::vector<double>{c.picked});
            EXPECT_EQ(sounds(), std::vector<int>{18});
            // The pick consumes the key press, so an entry stepped later in the same frame does
            // not see it.
            EXPECT_FALSE(engine::keyboard_check_pressed(c.key));  // taken from later entries
        } else {
            EXPECT_TRUE(set_values.empty());
        }
    }
    // Later picks by key are silent, even to another option.
    keyboard = true;
    enabled = true;
    auto def = make({0, 1});
    auto entry = def->create_instance(nullptr);
    key_press('2');
    step(*entry, 0, 0);
    key_press('1');
    step(*entry, 0, 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(sounds(), std::vector<int>{18});
}

// The control callback hands control to the second slider once the first has picked. Key 2 is
// consumed by the first slider's step, so the second slider gains control in the same frame but
// sees no press and leaves b at 0.
TEST_F(DiscreteSliderTest, OnePressGoesToTheFirstSliderOnlyEvenWhenTheControlPassesOn) {
    double a = 0, b = 0;
    std::shared_ptr<Slider> first, second;
    // Control goes to the first slider not yet picked, as the traits menu does.
    auto control = [&](Slider& asking) {
        if (asking.has_been_interacted_with) return false;
        return !first->has_been_interacted_with ? &asking == first.get() : &asking == second.get();
    };
    first = std::make_shared<Slider>("A", std::vector<double>{0, 1}, [&] { return a; },
                                     [&](double v) { a = v; return MENU_RESULT_NONE; }, nullptr, control);
    second = std::make_shared<Slider>("B", std::vector<double>{0, 1}, [&] { return b; },
                                      [&](double v) { b = v; return MENU_RESULT_NONE; }, nullptr, control);
    auto e1 = first->create_instance(nullptr);
    auto e2 = second->create_instance(nullptr);
    key_press('2');
    step(*e1, 0, 0);
    step(*e2, 0, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(second->has_keyboard_control);
    EXPECT_FALSE(second->has_been_interacted_with);
}

// The track is inset 30 from each side of the row (130 to 370) and sits at y 90; the resting
// handle is one pixel above it, at 89.
TEST_F(DiscreteSliderTest, TheTrackIsCentredUnderTheLabelAndTheHandleEasesOntoThePickedTick) {
    auto def = make({0, 0.5, 1});
    def->set_paddings(0, 0, 0, 5);
    auto entry = def->create_instance(nullptr);
    EXPECT_EQ(entry->get_height(10), 65);
    EXPECT_EQ(def->animated_handle_scale, 0);
    idle();
    step(*entry, 0, 0);
    EXPECT_EQ(def->slider_x1, 130);
    EXPECT_EQ(def->slider_x2, 370);
    EXPECT_EQ(def->slider_y, 90);
    EXPECT_EQ(def->handle_x, 130);
    EXPECT_EQ(def->handle_y, 89);
    EXPECT_EQ(*def->animated_handle_x, 130);  // the first step places the drawn handle at once
    EXPECT_DOUBLE_EQ(def->animated_handle_scale, 0.525);
    // Key 3 picks 1, placing the handle at 130 + 239 = 369. After one step the drawn handle has
    // moved 0.9 of the way there from 130.
    keyboard = true;
    key_press('3');
    step(*entry, 0, 0);
    // The handle spans w - 1: the last option's handle is one pixel left of its tick.
    EXPECT_EQ(def->handle_x, 369);
    EXPECT_DOUBLE_EQ(*def->animated_handle_x, 130 + 239 * 0.9);
    // Dragging: beyond 40 pixels from the option the handle leans by the square root of the excess, and sinks.
    keyboard = false;
    // The press at 250 starts the drag; the held step at 306 is 56 from the 250 tick and 64 from
    // the 370 tick, so it picks 0.5. The handle sits at 249 and the pointer is 57 past it, 17 over
    // the 40-pixel allowance, so the handle leans by sqrt(17) and sinks 5 pixels to 94.
    left_down();
    step(*entry, 250);
    idle();
    step(*entry, 250 + 40 + 16);  // option 1 sits at 250 (handle 249); the pointer is 57 past the handle
    EXPECT_EQ(value, 0.5);
    EXPECT_DOUBLE_EQ(def->handle_x, 249 + std::sqrt(17.0));
    EXPECT_EQ(def->handle_y, 94);
    step(*entry, 1000);  // clamped to the track's end
    EXPECT_EQ(def->handle_x, 370);
}

// Draw order is the label, the track sprite, then for each option a tick followed by its digit
// when prompts are shown, then the handle once picked, then the formatted value. With prompts the
// calls are label 0, track 1, ticks 2, 4 and 6, digits 3, 5 and 7, handle 8. Without prompts the
// ticks are 2, 3 and 4 and the handle is 5.
TEST_F(DiscreteSliderTest, DrawsLabelTrackTicksPromptsHandleAndValueByItsState) {
    struct Case {
        const char* name;
        bool triangle, prompts_flag, control, enabled, picked, formatter;
    };
    const Case cases[] = {
        {"untouched", false, true, false, true, false, false},
        {"picked, with prompts and value", false, true, true, true, true, true},
        {"triangle, prompts switched off", true, false, true, true, true, false},
        {"disabled", false, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_config(c.triangle, c.prompts_flag);
        keyboard = c.control;
        enabled = c.enabled;
        value = 0.5;
        auto def = make({0, 0.5, 1}, c.formatter ? Slider::Formatter([](double v) { return std::to_string(int(v * 100)) + "%"; })
                                                  : Slider::Formatter());
        auto entry = def->create_instance(nullptr);
        idle();
        step(*entry, 0, 0);
        // Set after the step so the snap in that step cannot change it; the handle is drawn only
        // when this is true.
        def->has_been_interacted_with = c.picked;
        auto calls_made = drawn([&] { entry->render(ctl.controller, 0, 0, true, 100, 40, 400); });
        std::vector<std::string> names;
        for (const auto& r : calls_made) names.push_back(r.call == "scribble_draw" ? r.text : r.call);

        // Digit prompts need all three: the config flag, keyboard control and an enabled slider.
        const bool prompts = c.prompts_flag && c.control && c.enabled;
        std::vector<std::string> expected{"Openness", "draw_sprite_ext"};
        for (int i = 0; i < 3; ++i) {
            expected.push_back("draw_sprite_ext");
            if (prompts) expected.push_back(std::to_string(i + 1));
        }
        if (c.picked) expected.push_back("draw_sprite_ext");
        if (c.formatter) expected.push_back("50%");
        EXPECT_EQ(names, expected);

        // The label is centred on the row, at (100 + 400) / 2 = 250.
        EXPECT_EQ(calls_made[0].args, (std::vector<double>{250, 45}));
        EXPECT_EQ(def->label_scribble->blend_colour(), 0x555555);
        const auto& track = calls_made[1].args;
        EXPECT_EQ(track[0], c.triangle ? 56 : 30);
        EXPECT_EQ(track[2], 130);
        EXPECT_EQ(track[3], 90);
        // The non-triangle track sprite is stretched so that it spans the 240-pixel track.
        EXPECT_DOUBLE_EQ(track[4], c.triangle ? 1 : 240.0 / engine::sprite_get_width(30));
        const auto& last_tick = calls_made[prompts ? 6 : 4].args;
        EXPECT_EQ(last_tick, (std::vector<double>{17, 0, 370, 89, 0.6, 0.6, 0, 0x666666, 1}));
        if (prompts) {
            EXPECT_EQ(calls_made[7].args, (std::vector<double>{370, 92}));
        }
        if (c.picked) {
            const auto& handle = calls_made[prompts ? 8 : 5].args;
            EXPECT_EQ(handle[0], c.enabled ? 50 : 19);
            EXPECT_EQ(handle[2], 249);
            EXPECT_EQ(handle[3], 89);
        }
        if (c.formatter) {
            EXPECT_EQ(calls_made.back().args, (std::vector<double>{128, 40}));
        }
    }
}

// With one option, 0.4, the first step snaps 0.1 to 0.4, the press picks nothing, and the held
// step picks 0.4 again, giving two writes. With no options nothing is written and the handle stays
// at the track's start. Draw calls are the track, one tick per option, and a handle only when the
// single option was picked: 3 calls for one option, 1 for none.
TEST_F(DiscreteSliderTest, FewerThanTwoOptionsNeverDivideByZero) {
    for (const std::vector<double>& options : {std::vector<double>{0.4}, std::vector<double>{}}) {
        value = 0.1;
        set_values.clear();
        auto def = make(options);
        auto entry = def->create_instance(nullptr);
        idle();
        step(*entry, 0, 0);
        EXPECT_EQ(def->handle_x, 130);
        left_down();
        step(*entry, 200);
        idle();
        step(*entry, 300);
        EXPECT_TRUE(std::isfinite(def->handle_x));
        const std::vector<double> expected_sets =
            options.empty() ? std::vector<double>{} : std::vector<double>{0.4, 0.4};
        EXPECT_EQ(set_values, expected_sets);
        auto calls_made = drawn([&] { entry->render(ctl.controller, 0, 0, true, 100, 40, 400); }, "draw_sprite_ext");
        for (const auto& r : calls_made)
            for (double a : r.args) EXPECT_TRUE(std::isfinite(a));
        EXPECT_EQ(calls_made.size(), 1 + options.size() + (options.empty() ? 0 : 1));
    }
}
