// Clicks at any frame rate: a press and its release in one frame or in two, with the pointer reaching the entry in
// the frame of the press (as when frames are slow), go to the entry under the pointer, whatever entry was active
// before, and do what a click held over several frames does.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry_support.h"
#include "menu/menu.h"
#include "menu/menu_section.h"
#include "menu/menu_entry_definition_choice.h"
#include "menu/menu_entry_definition_discrete_slider.h"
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

// How the press and the release of one click fall into frames. The pointer arrives in the first frame.
enum class ClickTiming { OneFrame, TwoFrames, HeldOverAStep };

// Every kind of entry the mouse acts on, in one menu, clicked with each timing: the click does the same whatever
// the frames, and only on the entry under the pointer.
TEST_F(QuickClickTest, AClickActsAlikeWhetherItsPressAndReleaseShareAFrameOrNot) {
    std::string fired, fruit;
    double flag = 0, speed = 0, trait = 0;
    auto run = [&fired](const char* name) {
        return [&fired, name] {
            fired += name;
            return MENU_RESULT_NONE;
        };
    };
    auto sub_menu = std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{},
                                                     std::vector<MenuEntryDefinitionRef>{ME_text("inside", false, false)},
                                                     std::vector<MenuEntryDefinitionRef>{});
    std::shared_ptr<_MenuEntryDefinitionChoice> choice;
    std::shared_ptr<_MenuEntryDefinitionSlider> slider;
    std::shared_ptr<_MenuEntryDefinitionDiscreteSlider> discrete;
    // The first interactable entry is made active whenever none is: "Rest" takes that place, so that every entry
    // clicked is one the pointer has to make active.
    enum Entry { kRest, kButton, kFunction, kSubMenu, kBoolean, kChoice, kSlider, kDiscrete };
    auto make_menu = [&] {
        choice = ME_choice(
            "Fruit", [&fruit] { return engine::RValue(fruit); },
            [&fruit](const engine::RValue& v) {
                fruit = v.string_value();
                return MENU_RESULT_NONE;
            },
            {"apple", "pear", "plum"}, [](const engine::RValue& v, const engine::RValue&) { return v.to_string(); });
        slider = ME_slider(
            "Speed", 0, 1, 0.1, [&speed] { return engine::RValue(speed); },
            [&speed](const engine::RValue& v) {
                speed = v.to_real();
                return MENU_RESULT_NONE;
            },
            [](const engine::RValue&) { return std::string(); });
        discrete = ME_discrete_slider(
            "Trait", {1, 2, 3, 4, 5}, [&trait] { return trait; },
            [&trait](double v) {
                trait = v;
                return MENU_RESULT_NONE;
            },
            [](double) { return std::string(); }, [](_MenuEntryDefinitionDiscreteSlider&) { return false; });
        return std::make_shared<MenuDefinition>(
            std::vector<MenuEntryDefinitionRef>{},
            std::vector<MenuEntryDefinitionRef>{ME_function("Rest", run("Rest")), ME_button("Go", run("Go")),
                                                ME_function("Run", run("Run")),
                                                ME_sub_menu("More", sub_menu),
                                                ME_boolean("Flag", [&flag] { return engine::RValue(flag); },
                                                           [&flag](const engine::RValue& v) {
                                                               flag = v.to_real();
                                                               return MENU_RESULT_NONE;
                                                           },
                                                           _checkbox_formatter),
                                                choice, slider, discrete},
            std::vector<MenuEntryDefinitionRef>{});
    };
    // What the clicks changed, "nothing" when nothing did.
    auto state = [&](Menu& menu) {
        std::string out;
        if (!fired.empty()) out += " fired " + fired;
        if (menu.opened_sub_menu) out += " sub-menu open";
        if (flag != 0) out += fmt::format(" flag {}", flag);
        if (choice->dropdown_menu) out += " dropdown open";
        if (fruit != "pear") out += " fruit " + fruit;
        if (speed != 0.5) out += fmt::format(" speed {:.3f}", speed);
        if (discrete->has_been_interacted_with) out += fmt::format(" trait {}", trait);
        return out.empty() ? std::string("nothing") : out.substr(1);
    };
    // Points in the section's coordinates; the menu is stepped in the body's.
    auto in_menu = [](Menu& menu, double x, double y) {
        return std::pair<double, double>(kX1 + menu.body_rect.x1 + x, kY1 + menu.body_rect.y1 + y);
    };
    using Target = std::function<std::pair<double, double>(Menu&)>;
    auto centre = [](int entry) -> Target {
        return [entry](Menu& menu) {
            double x = 0, y = 0;
            centre_of(menu, entry, x, y);
            return std::pair<double, double>(x, y);
        };
    };
    const struct {
        const char* name;
        Target target;
        std::string after;
        bool open_dropdown_first = false;
    } cases[] = {
        {"button", centre(kButton), "fired Go"},
        {"function entry", centre(kFunction), "fired Run"},
        {"sub-menu entry", centre(kSubMenu), "sub-menu open"},
        {"boolean", centre(kBoolean), "flag 1"},
        {"choice line", centre(kChoice), "dropdown open"},
        {"third item of the open dropdown",
         [&](Menu& menu) {
             const double item_h = std::floor(choice->dropdown_menu->body->entries[0]->get_height(100));
             return in_menu(menu, (choice->dX1 + choice->dX2) / 2, choice->dY1 + 2.5 * item_h);
         },
         "fruit plum", true},
        {"slider's track, a fifth along",
         [&](Menu& menu) { return in_menu(menu, slider->slider_x1 + 30, slider->slider_y); }, "speed 0.200"},
        {"slider's handle",
         [&](Menu& menu) { return in_menu(menu, slider->handle_x, slider->slider_y); }, "speed 0.493"},
        {"slider's label, off its track",
         [&](Menu& menu) {
             const Rect& r = menu.body->entry_rects.at(kSlider);
             return in_menu(menu, r.x1 + 5, slider->slider_y);
         },
         "nothing"},
        {"discrete slider's fourth tick",
         [&](Menu& menu) {
             return in_menu(menu, discrete->slider_x1 + (discrete->slider_x2 - discrete->slider_x1) * 3 / 4,
                            discrete->slider_y);
         },
         "trait 4"},
        {"discrete slider's first tick, its value",
         [&](Menu& menu) { return in_menu(menu, discrete->slider_x1, discrete->slider_y); }, "trait 1"},
        {"discrete slider's label, off its track",
         [&](Menu& menu) { return in_menu(menu, discrete->slider_x1 + 5, discrete->slider_y - 40); }, "nothing"},
        {"off the menu", [](Menu&) { return std::pair<double, double>(kAwayX, kAwayY); }, "nothing"},
    };
    const struct {
        const char* name;
        ClickTiming timing;
    } timings[] = {{"press and release in one frame", ClickTiming::OneFrame},
                   {"press and release in two frames", ClickTiming::TwoFrames},
                   {"press held over a step", ClickTiming::HeldOverAStep}};
    for (const auto& c : cases) {
        for (const auto& t : timings) {
            SCOPED_TRACE(std::string(c.name) + ", " + t.name);
            fired.clear();
            fruit = "pear";
            flag = 0;
            speed = 0.5;
            trait = 1;
            const auto def = make_menu();
            auto menu = def->create_instance();
            idle();
            step(*menu, kAwayX, kAwayY);  // lays the entries out
            if (c.open_dropdown_first) {
                double x = 0, y = 0;
                centre_of(*menu, kChoice, x, y);
                click_in_one_frame(x, y);
                step(*menu, x, y);
                ASSERT_TRUE(choice->dropdown_menu);
                idle();
                step(*menu, x, y);  // lays the dropdown's items out
            }
            const auto [x, y] = c.target(*menu);
            switch (t.timing) {
            case ClickTiming::OneFrame:
                click_in_one_frame(x, y);
                step(*menu, x, y);
                break;
            case ClickTiming::TwoFrames:
                frame([x, y] {
                    engine::input_mouse_move(x, y);
                    engine::input_mouse_button_event(engine::mb_left, true);
                });
                step(*menu, x, y);
                left_up();
                step(*menu, x, y);
                break;
            case ClickTiming::HeldOverAStep:
                frame([x, y] {
                    engine::input_mouse_move(x, y);
                    engine::input_mouse_button_event(engine::mb_left, true);
                });
                step(*menu, x, y);
                idle();
                step(*menu, x, y);
                left_up();
                step(*menu, x, y);
                break;
            }
            // The click is spent: a later frame changes nothing more.
            idle();
            step(*menu, x, y);
            EXPECT_EQ(state(*menu), c.after);
            menu->free();
            engine::input_reset();
        }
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
