// A slider whose value is one of a fixed, ascending list of options: a centred label, a track with a tick per
// option and, once a value has been picked, a handle on the chosen tick. Values are picked by dragging on the
// track or, while the slider holds keyboard control, by the digit key of the option's 1-based position (main
// keys or keypad, first nine options). The value lives outside: the slider reads it through the getter, forces
// it onto the nearest option in every step, and writes picks through the setter.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/text_element.h"
#include "menu/menu_entry_definition.h"

namespace qm {

class _MenuEntryDefinitionDiscreteSlider : public MenuEntryDefinition {
public:
    using Getter = std::function<double()>;
    // Its result is not used.
    using Setter = std::function<MenuResult(double)>;
    // Empty: no value text.
    using Formatter = std::function<std::string(double)>;
    // Asked in every step, with the slider itself, whether the digit keys act on it.
    using KeyboardControlCheck = std::function<bool(_MenuEntryDefinitionDiscreteSlider&)>;

    _MenuEntryDefinitionDiscreteSlider(std::string label, const std::vector<double>& options, Getter getter,
                                       Setter setter, Formatter formatter,
                                       KeyboardControlCheck check_has_keyboard_control,
                                       EnabledTest check_enabled = {});

    static constexpr double entry_height = 60;
    static constexpr double track_inset = 60;
    static constexpr double track_offset_y = 50;
    static constexpr double label_offset_y = 5;
    static constexpr double pull_dead_zone = 40;
    static constexpr double drag_sink = 5;
    static constexpr int sprite_track = 30;
    static constexpr int sprite_triangle = 56;
    static constexpr int sprite_tick = 17;
    static constexpr int sprite_handle = 50;
    static constexpr int sprite_handle_disabled = 19;
    static constexpr int sound_pick = 18;
    static constexpr int colour_label = 0x555555;
    static constexpr int colour_label_hovered = 0;
    static constexpr int colour_prompt = 0x555555;
    static constexpr int colour_tick = 0x666666;
    static constexpr int colour_value = 0xAAAAAA;

    std::string label;
    // Sorted ascending; option i sits at tick i from the left.
    std::vector<double> options;
    Getter getter;
    Setter setter;
    Formatter formatter;
    KeyboardControlCheck check_has_keyboard_control;
    double slider_x1 = 0;
    double slider_x2 = 0;
    double slider_y = 0;
    double handle_x = 0;
    double handle_y = 0;
    // Where the handle is drawn; unset until the first step.
    std::optional<double> animated_handle_x;
    std::optional<double> animated_handle_y;
    bool dragging_slider = false;
    bool hovering_slider = false;
    // Whether the current drag has picked yet; one released before it did is a click on the track.
    bool drag_has_picked = false;
    double animated_handle_scale = 0;
    bool has_keyboard_control = false;
    // Set at the first pick by mouse or key, never cleared; the handle is drawn from then on.
    bool has_been_interacted_with = false;
    std::shared_ptr<engine::TextElement> label_scribble;
    std::vector<std::shared_ptr<engine::TextElement>> option_prompt_scribbles;

protected:
    bool _is_interactable_type_virtual() override { return true; }
    MenuResult _step_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                             bool is_active, double x1, double y1, double x2) override;
    void _render_virtual(MenuEntry& entry, MenuController& controller, double mouse_x, double mouse_y,
                         bool is_active, double x1, double y1, double x2) override;
    double _get_height_virtual(MenuEntry&, double) override { return entry_height; }

private:
    // Where option `index` lies along the track, from 0 to 1; 0 when there are fewer than two options.
    double fraction_of(int index) const;
    // Writes option `index`; the first pick always sounds, later ones when `sounds` says so.
    void pick(int index, bool sounds);
    // The option nearest the pointer along the track of the latest layout.
    int option_at(double mouse_x) const;
    std::shared_ptr<engine::TextElement> value_scribble_;
};

}  // namespace qm
