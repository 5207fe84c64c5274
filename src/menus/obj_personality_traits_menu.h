// The personality-traits window: the traits menu in a panel on the right of the GUI, where the participant sets
// the traits of the human they will watch. It slides in, hands the edited record to its done callback when Play
// is pressed, and then slides out, or stays frozen on screen (drawing a snapshot of the menu as it was at the
// press) while the configuration asks for that. An info icon opens the instructions popup. With the trait report
// on, it shows the traits and the action weights below itself and pushes the traits into the player's human.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/instance.h"
#include "menu/menu.h"
#include "menu/menu_definition.h"
#include "trial/personality_traits.h"

namespace qm {

inline constexpr int spr_info_icon = 12;
inline constexpr int snd_ui_info = 9;

class obj_personality_traits_menu : public engine::Instance {
public:
    using DoneCallback = std::function<void(const std::shared_ptr<PersonalityTraits>& traits)>;

    // Shared so that a step in progress can finish when something inside it destroys the window.
    std::shared_ptr<Menu> menu;
    MenuDefinitionRef menu_definition;
    DoneCallback done_callback;
    // The caller's record, edited in place by the menu's sliders.
    std::shared_ptr<PersonalityTraits> traits;
    bool done_callback_called = false;
    double menu_mouse_x = 0;
    double menu_mouse_y = 0;
    // The menu rectangle without the slide offset.
    double menu_x1 = 0;
    double menu_y1 = 0;
    double menu_x2 = 0;
    double menu_y2 = 0;
    // 0 in place, 1 pushed right by the menu's width plus 100 pixels.
    double animated_relative_offset_x = 1;
    bool initialized = false;
    double padding = 10;
    // Once set the window slides out and destroys itself; the menu is no longer stepped.
    bool closing = false;
    double info_x1 = 0;
    double info_y1 = 0;
    double info_x2 = 0;
    double info_y2 = 0;
    bool info_hovered = false;
    // The instructions popup, or noone; destroyed with the window.
    engine::InstanceId info_menu = engine::noone;
    // Play has been pressed: the menu is drawn from a snapshot and no longer stepped.
    bool frozen = false;
    int frozen_sprite = -1;

    // Keeps the record and the callback, builds the traits menu over the record with this window's Play
    // handler, and plays the opening sound. Called once, right after creation.
    void initialize(std::shared_ptr<PersonalityTraits> traits, const std::string& menu_header_text,
                    DoneCallback done_callback);

    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;
    void on_clean_up() override;

    // Where the trait report's text starts (its top-left corner) for a text of that size, in GUI pixels.
    struct Point {
        double x, y;
    };
    Point trait_report_origin(double text_width, double text_height) const;

private:
    // The Play handler: closes (unless the window is to stay), calls the done callback once, freezes.
    void play_pressed();
    bool trait_report_shown() const;
};

}  // namespace qm
