// A click whose press and release fall into one frame, with the pointer reaching the entry in that same frame (as
// when frames are slow): it goes to the entry under the pointer, whatever entry was active before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entry_support.h"
#include "menu/menu.h"
#include "menu/menu_section.h"
#include "menu/menu_entry_definition_slider.h"
#include "menu/menu_shorthands.h"

using namespace qm;

namespace {

class QuickClickTest : public test::EntryTest {
protected:
    static constexpr double kX1 = 0, kY1 = 0, kX2 = 400, kY2 = 400;
    // Off the menu, where the pointer waits between clicks.
    static constexpr double kAwayX = 600, kAwayY = 600;

    MenuResult step(Menu& menu, double mouse_x, double mouse_y) {
        return menu.step(ctl.controller, mouse_x, mouse_y, kX1, kY1, kX2, kY2);
    }
    // The middle of the body's entry `index`, in the coordinates the menu is stepped with.
    static void centre_of(Menu& menu, int index, double& x, double& y) {
        const Rect& r = menu.body->entry_rects.at(index);
        x = kX1 + menu.body_rect.x1 + (r.x1 + r.x2) / 2;
        y = kY1 + menu.body_rect.y1 + (r.y1 + r.y2) / 2;
    }
    // One frame in which the pointer arrives at (x, y) and the left button goes down and up again.
    static void click_in_one_frame(double x, double y) {
        frame([x, y] {
            engine::input_mouse_move(x, y);
            engine::input_mouse_button_event(engine::mb_left, true);
            engine::input_mouse_button_event(engine::mb_left, false);
        });
    }
    test::TestController ctl;
};

// The body: a button, a sub-menu entry and another button, none active while the pointer waits off the menu.
// Each click lands on an entry that is not the active one, the pointer arriving in the same frame.
TEST_F(QuickClickTest, APressAndReleaseInOneFrameClickTheEntryUnderThePointer) {
    std::vector<std::string> fired;
    auto button = [&fired](std::string name) {
        return ME_button(name, [&fired, name] {
            fired.push_back(name);
            return MENU_RESULT_NONE;
        });
    };
    auto sub_menu = std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{},
                                                     std::vector<MenuEntryDefinitionRef>{ME_text("inside", false, false)},
                                                     std::vector<MenuEntryDefinitionRef>{});
    const struct {
        const char* name;
        int entry;  // clicked body entry
        std::vector<std::string> fired;
        bool opens_sub_menu;
    } cases[] = {
        {"the second button", 2, {"second"}, false},
        {"the sub-menu entry", 1, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        MenuDefinition def({}, {button("first"), ME_sub_menu("More", sub_menu), button("second")}, {});
        auto menu = def.create_instance();
        idle();
        step(*menu, kAwayX, kAwayY);  // lays the entries out
        ASSERT_NE(menu->body->active_entry_index, c.entry);
        double x = 0, y = 0;
        centre_of(*menu, c.entry, x, y);

        click_in_one_frame(x, y);
        step(*menu, x, y);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(menu->opened_sub_menu != nullptr, c.opens_sub_menu);
        // The click is spent: the next frames fire nothing more.
        idle();
        step(*menu, x, y);
        EXPECT_EQ(fired, c.fired);
        menu->free();
        engine::input_reset();
    }
}

// A slider held by a drag keeps the mouse: a press latched over another entry while the slider holds it does not
// move the focus away.
TEST_F(QuickClickTest, AnEntryHoldingTheMouseKeepsTheFocus) {
    double value = 0.5;
    MenuDefinition def({},
                       {ME_slider(
                            "Speed", 0, 1, 0.1, [&value] { return engine::RValue(value); },
                            [&value](const engine::RValue& v) {
                                value = v.to_real();
                                return MENU_RESULT_NONE;
                            },
                            [](const engine::RValue&) { return std::string(); }),
                        ME_button("Go", [] { return MENU_RESULT_NONE; })},
                       {});
    auto menu = def.create_instance();
    idle();
    step(*menu, kAwayX, kAwayY);
    const auto* slider = dynamic_cast<const _MenuEntryDefinitionSlider*>(def.body_entries[0].get());
    ASSERT_NE(slider, nullptr);
    const double track_x = (slider->slider_x1 + slider->slider_x2) / 2, track_y = slider->slider_y;
    frame([&] {
        engine::input_mouse_move(track_x, track_y);
        engine::input_mouse_button_event(engine::mb_left, true);
    });
    step(*menu, track_x, track_y);
    idle();
    step(*menu, track_x, track_y);
    ASSERT_TRUE(slider->dragging_slider);
    double x = 0, y = 0;
    centre_of(*menu, 1, x, y);
    // Released and pressed again over the button within one frame.
    frame([&] {
        engine::input_mouse_move(x, y);
        engine::input_mouse_button_event(engine::mb_left, false);
        engine::input_mouse_button_event(engine::mb_left, true);
    });
    step(*menu, x, y);
    EXPECT_EQ(menu->body->active_entry_index, 0);
    EXPECT_TRUE(slider->dragging_slider);
    menu->free();
}

}  // namespace
