// A menu line that edits a number between two bounds with a horizontal slider at the line's right end: a press
// on or near the track starts a drag, and from the next frame the value follows the pointer without rounding;
// under a keyboard controller the right and left actions step it by the increment within the bounds. The value
// lives outside, behind the getter and the setter.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/text_element.h"
#include "menu/menu_entry_callables.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionSlider : public MenuEntryDefinition {
public:
    // max_value should be above min_value; with equal bounds the handle stays at the track's left end.
    _MenuEntryDefinitionSlider(std::string label, double min_value, double max_value, double increment,
                               MenuGetter getter, MenuSetter setter, MenuFormatter formatter,
                               EnabledTest check_enabled = {});

    std::string label;
    double min_value;
    double max_value;
    double increment;
    MenuGetter getter;
    // Its result is the entry's after a key step and is dropped during a drag.
    MenuSetter setter;
    MenuFormatter formatter;
    // The track and where the handle belongs, as the latest step laid them out.
    double slider_x1 = 0;
    double slider_x2 = 0;
    double slider_y = 0;
    double handle_x = 0;
    double handle_y = 0;
    // Where the handle is drawn; empty until the first step.
    std::optional<double> animated_handle_x;
    std::optional<double> animated_handle_y;
    bool dragging_slider = false;
    bool hovering_slider = false;
    double drag_offset_x = 0;
    // Whether the current drag has set a value yet; one released before it did is a click on the track.
    bool drag_has_set = false;
    std::shared_ptr<engine::TextElement> label_scribble;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry& entry, double width) override;
};

}  // namespace qm
