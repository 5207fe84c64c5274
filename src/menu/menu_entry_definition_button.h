// A push button 200 pixels wide and 35 tall, centred in its row, with its label centred on it; a label too long
// for 200 pixels makes the button as much wider as it needs, so the label never runs past the frame. It fires when
// the left mouse button is released over the row after putting the button down, or on the space key, which
// fires an enabled button whether or not it is the active entry; the first button stepped takes the key.
#pragma once

#include <memory>
#include <string>

#include "engine/text/text_element.h"
#include "menu/menu_entry_common.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionButton : public MenuEntryDefinition {
public:
    _MenuEntryDefinitionButton(std::string label, MenuCallback callback, EnabledTest check_enabled = {});

    static constexpr double button_width = 200;
    static constexpr double button_height = 35;
    // Free room between a long label and either side of its frame (the frame's border is 12 pixels wide).
    static constexpr double label_margin = 16;
    // How far the frame's top edge and the label move down while the button is held.
    static constexpr double pressed_shift = 4;
    static constexpr double label_offset_y = 17;
    static constexpr double disabled_alpha = 0.75;
    static constexpr int sprite_up = 47;
    static constexpr int sprite_up_disabled = 7;
    static constexpr int sprite_down = 34;
    static constexpr int sprite_down_disabled = 32;
    static constexpr int sound_press = 4;
    static constexpr int sound_fire = 2;
    static constexpr int colour_label_hovered = 0x286F3F;
    static constexpr int colour_label = 0x194528;
    static constexpr int colour_prompt = 0x555555;

    std::string label;
    MenuCallback callback;
    // Made once; a later change of `label` does not reach it.
    std::shared_ptr<engine::TextElement> label_scribble;
    bool is_hovered = false;
    bool is_clicked_down = false;

    // The frame's width: 200, or the label's width and its margins when that is more.
    double drawn_width() const;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry&, double) override { return button_height; }

private:
    MenuResult fire();
    std::shared_ptr<engine::TextElement> prompt_scribble_;
};

}  // namespace qm
