// The popup host: shows one menu in a framed box on the GUI, placed by alignment against the GUI's edges, steps
// it every frame with the shared controller, unfolds it when it opens and folds it about its centre line before
// destroying itself once the menu asks to close (or a creator sets `closing`). It draws in the GUI End phase, so
// it lies over everything drawn in the GUI phase.
#pragma once

#include <memory>
#include <optional>

#include "engine/instance.h"
#include "menu/menu.h"
#include "menu/menu_definition.h"

namespace qm {

// Frame sprite of popups and of the traits-menu window, and the sound a popup opens with.
inline constexpr int spr_menu_panel = 35;
inline constexpr int snd_ui_popup = 26;

class obj_popup_menu : public engine::Instance {
public:
    // Shared so that a step in progress on the menu can finish when a callback inside it destroys the popup.
    std::shared_ptr<Menu> menu;
    // Kept alive for the menu, which refers to its definition.
    MenuDefinitionRef menu_definition;
    double menu_width = 0;
    // No value: the height follows the menu's content every frame.
    std::optional<double> menu_height;
    double menu_mouse_x = 0;
    double menu_mouse_y = 0;
    double menu_x1 = 0;
    double menu_y1 = 0;
    double menu_x2 = 0;
    double menu_y2 = 0;
    // 0 near edge, 1 centred, 2 far edge; any other value keeps the last placement.
    int halign = 1;
    int valign = 1;
    double padding = 10;
    bool closing = false;
    // Visible share of the menu's height: eased towards 1 while open and towards 0 while closing.
    double animated_relative_height = 0;

    // Makes the popup's own menu from the definition, keeps the size (the width rounded up) and plays the
    // opening sound. Called once, right after creation.
    void initialize(MenuDefinitionRef definition, double width, std::optional<double> height = std::nullopt);

    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;
    void on_clean_up() override;

    // Whether a popup created after this one (so drawn over it) has the GUI point inside its frame, as that
    // popup was placed in its last Step.
    bool is_covered_at(double gui_x, double gui_y) const;
};

}  // namespace qm
