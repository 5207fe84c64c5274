// Button entry: press and release with the mouse, the space key, sounds, and the drawn frame, label and prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/text/text_element.h"
#include "entry_support.h"
#include "menu/menu.h"
#include "menu/menu_entry_definition_button.h"

using namespace qm;

namespace {

using Button = _MenuEntryDefinitionButton;

// The callback increments a counter and returns reply. Its enabled check reads enabled.
class ButtonEntryTest : public test::EntryTest {
protected:
    int calls = 0;
    bool enabled = true;
    MenuResult reply = MENU_RESULT_CLOSE;

    // The callbacks capture this, so changing enabled or reply after make still affects later
    // calls. A null counter falls back to calls.
    std::shared_ptr<Button> make(int* counter = nullptr) {
        int* count = counter ? counter : &calls;
        return std::make_shared<Button>(
            "Play",
            [this, count] {
                ++*count;
                return reply;
            },
            [this] { return enabled; });
    }
    // Steps the button in the row (0, 100)-(300, 135).
    MenuResult step(MenuEntry& entry, double mouse_y, bool active = true) {
        // The pointer sits at x 150, the middle of the row.
        return entry.step(ctl.controller, 150, mouse_y, active, 0, 100, 300);
    }
    test::TestController ctl;
};

// kOn lies inside the row's 100 to 135 span; kOff lies below it.
constexpr double kOn = 120, kOff = 300;

}  // namespace

TEST_F(ButtonEntryTest, MousePressesAndReleasesFollowTheButtonsStates) {
    // Each action happens in its own frame: d press, u release, c press and release within the frame, h held,
    // . nothing; with the pointer on or off the row and the button active or not.
    struct Action {
        char input;
        bool on, active;
    };
    const struct {
        const char* name;
        std::vector<Action> actions;
        int fired;
        std::vector<int> sounds;
        bool down_after;
    } cases[] = {
        {"press and release on the row", {{'d', true, true}, {'u', true, true}}, 1, {4, 2}, false},
        {"press and release outside", {{'d', false, true}, {'u', false, true}}, 0, {}, false},
        {"off and back while held", {{'d', true, true}, {'h', false, true}, {'h', true, true}, {'u', true, true}}, 1,
         {4, 2}, false},
        {"released off the row stays down", {{'d', true, true}, {'u', false, true}, {'.', false, true}}, 0, {4},
         true},
        {"then back over the row it rises silently", {{'d', true, true}, {'u', false, true}, {'.', true, true}}, 0,
         {4}, false},
        {"held from elsewhere onto the row", {{'d', false, true}, {'h', true, true}, {'u', true, true}}, 1, {4, 2},
         false},
        {"loses the focus while held, rises at the release", {{'d', true, true}, {'h', true, false},
         {'u', true, false}}, 0, {4}, false},
        {"not active", {{'d', true, false}, {'u', true, false}}, 0, {}, false},
        {"press and release in one frame on the row", {{'c', true, true}}, 1, {4, 2}, false},
        {"press and release in one frame outside", {{'c', false, true}}, 0, {}, false},
        {"press and release in one frame, not active", {{'c', true, false}}, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        auto def = make();
        auto entry = def->create_instance(nullptr);
        // sounds() is called once before the actions, so the case compares only the sounds its own
        // frames made.
        sounds();
        MenuResult last = MENU_RESULT_NONE;
        int results = 0;
        for (const Action& a : c.actions) {
            if (a.input == 'd') left_down();
            else if (a.input == 'u') left_up();
            else if (a.input == 'c') left_click();
            else idle();
            last = step(*entry, a.on ? kOn : kOff, a.active);
            // A result other than NONE is counted, so results equals fired only if the button
            // reports a result just in the frame it fires.
            if (last != MENU_RESULT_NONE) ++results;
        }
        EXPECT_EQ(calls, c.fired);
        EXPECT_EQ(results, c.fired);
        if (c.fired) {
            EXPECT_EQ(last, MENU_RESULT_CLOSE);
        }
        EXPECT_EQ(sounds(), c.sounds);
        // A release off the row leaves the button down until a later step finds the pointer back
        // over the row.
        EXPECT_EQ(def->is_clicked_down, c.down_after);
        engine::input_reset();
    }
}

TEST_F(ButtonEntryTest, ADisabledButtonNeitherHoversNorFires) {
    enabled = false;
    auto def = make();
    auto entry = def->create_instance(nullptr);
    // The press, the release and space are all tried, and none of them fires, hovers, sets a
    // cursor or plays a sound.
    left_down();
    step(*entry, kOn);
    left_up();
    step(*entry, kOn);
    key_press(engine::vk_space);
    EXPECT_EQ(step(*entry, kOn), MENU_RESULT_NONE);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(def->is_hovered);
    EXPECT_TRUE(ctl.cursors.empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(ButtonEntryTest, SpaceFiresTheFirstEnabledButtonSteppedWhateverItsFocus) {
    int second_calls = 0;
    auto first = make();
    auto second = make(&second_calls);
    auto e1 = first->create_instance(nullptr);
    auto e2 = second->create_instance(nullptr);
    ctl.keyboard = false;
    key_press(engine::vk_space);
    // The first button stepped takes space even though it is inactive and the pointer is off the
    // row. The second, though active, then gets NONE.
    EXPECT_EQ(step(*e1, kOff, false), MENU_RESULT_CLOSE);
    EXPECT_EQ(step(*e2, kOff, true), MENU_RESULT_NONE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second_calls, 0);
    EXPECT_EQ(sounds(), std::vector<int>{2});
    // Held down by the mouse, the button ignores the key.
    left_down();
    step(*e1, kOn);
    // Space goes down and up within one frame while the mouse holds the button down, and the key
    // is ignored.
    frame([] {
        engine::input_key_event(engine::vk_space, true);
        engine::input_key_event(engine::vk_space, false);
    });
    EXPECT_EQ(step(*e1, kOn), MENU_RESULT_NONE);
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonEntryTest, InAMenuSpaceRunsAnyButtonButOnlyTheActiveOnesResultReachesTheHost) {
    int head_calls = 0, body_calls = 0;
    auto head = make(&head_calls);
    auto body = make(&body_calls);
    MenuDefinition def({head}, {body}, {});
    auto menu = def.create_instance();
    // The header's button is stepped first and takes the key; its result is dropped.
    key_press(engine::vk_space);
    // The header is stepped before the body and uses up the key. The menu returns NONE, so the
    // header's CLOSE does not reach the caller.
    EXPECT_EQ(menu->step(ctl.controller, 400, 400, 0, 0, 300, 200), MENU_RESULT_NONE);
    EXPECT_EQ(head_calls, 1);
    EXPECT_EQ(body_calls, 0);
    menu->free();
    // Alone in the body it is the active entry, and its result goes up.
    MenuDefinition alone({}, {body}, {});
    auto menu2 = alone.create_instance();
    key_press(engine::vk_space);
    EXPECT_EQ(menu2->step(ctl.controller, 400, 400, 0, 0, 300, 200), MENU_RESULT_CLOSE);
    EXPECT_EQ(body_calls, 1);
    menu2->free();
}

TEST_F(ButtonEntryTest, DrawsAFrameOf200By35CentredOnTheRowWithItsLabelAndPrompt) {
    // The second flag turns on the SPACE prompt under enabled buttons. With both flags off, at the
    // end, only the label is drawn.
    set_config(false, true);
    const struct {
        const char* name;
        bool enabled, down, hovered;
        int sprite;
        double alpha;
        int label_colour;
        bool prompt;
    } cases[] = {
        {"up", true, false, false, 47, 1, 0x194528, true},
        {"hovered", true, false, true, 47, 1, 0x286F3F, true},
        {"held down", true, true, true, 34, 1, 0x286F3F, true},
        {"disabled", false, false, false, 7, 0.75, 0x194528, false},
        {"disabled and down", false, true, false, 32, 0.75, 0x194528, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enabled = c.enabled;
        auto def = make();
        def->set_paddings(0, 10, 0, 0);
        // The 10 of top padding is added to the 35-tall frame, which gives 45.
        EXPECT_EQ(def->get_height(*def->create_instance(nullptr), 50), 45);
        auto entry = def->create_instance(nullptr);
        // The state fields are set directly, so the render reads them without any step.
        def->is_clicked_down = c.down;
        def->is_hovered = c.hovered;
        // A row 101 wide, narrower than the button: the frame reaches past both edges.
        auto calls_made = drawn([&] { entry->render(ctl.controller, 0, 0, true, 0, 100, 101); });
        ASSERT_GE(calls_made.size(), 2u);
        // The frame's top is the row top 100 plus the padding 10. Held down, it sits 4 lower.
        const double top = c.down ? 114 : 110;
        // draw_sprite_ext(sprite, 0, left, top, xscale, yscale, ...): left = round(50.5 - 100) = -50 (halves even).
        EXPECT_EQ(calls_made[0].call, "draw_sprite_ext");
        EXPECT_EQ(calls_made[0].args[0], c.sprite);
        EXPECT_EQ(calls_made[0].args[2], -50);
        EXPECT_EQ(calls_made[0].args[3], top);
        // The bottom stays at 145, the row top plus the 45 height, so a held button's frame is 4
        // shorter.
        EXPECT_DOUBLE_EQ(calls_made[0].args[5] * engine::sprite_get_height(c.sprite), 145 - top);
        EXPECT_DOUBLE_EQ(calls_made[0].args[4] * engine::sprite_get_width(c.sprite), 200);
        EXPECT_EQ(calls_made[1].text, "Play");
        // The label is centred at x 50 and drawn 17 below the frame's top, so it moves down with a
        // held frame.
        EXPECT_EQ(calls_made[1].args, (std::vector<double>{50, top + 17}));
        EXPECT_EQ(def->label_scribble->blend_colour(), c.label_colour);
        EXPECT_EQ(def->label_scribble->blend_alpha(), c.alpha);
        // The prompt is an optional third draw, and it appears only for enabled buttons.
        const bool prompt_drawn = calls_made.size() == 3 && calls_made[2].text == "SPACE";
        EXPECT_EQ(prompt_drawn, c.prompt);
        if (prompt_drawn) {
            EXPECT_EQ(calls_made[2].args, (std::vector<double>{50, 143}));
        }
    }
    set_config(false, false);
    enabled = true;
    auto def = make();
    auto entry = def->create_instance(nullptr);
    // With the prompt setting off, an enabled button draws its label text only.
    EXPECT_EQ(drawn([&] { entry->render(ctl.controller, 0, 0, true, 0, 100, 300); }, "scribble_draw").size(), 1u);
}
