#include "menus/personality_traits_menu.h"

#include <vector>

#include "engine/compare.h"
#include "menu/menu_entry_definition_discrete_slider.h"
#include "menu/menu_shorthands.h"
#include "menus/trait_menu_table.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"

namespace qm {

namespace {

using Slider = _MenuEntryDefinitionDiscreteSlider;

// Shared by the four callbacks of one built definition. The sliders are held weakly: they hold this state
// through their callbacks, and the definition owns them.
struct TraitsMenuState {
    bool play_pressed = false;
    std::function<void()> play_pressed_callback;
    std::vector<std::weak_ptr<Slider>> sliders;
};

// The first slider, in trait order, that has not been touched takes the digit keys; none once all have been.
bool check_has_keyboard_control(const TraitsMenuState& state, const Slider& asking) {
    for (const std::weak_ptr<Slider>& weak : state.sliders) {
        const std::shared_ptr<Slider> slider = weak.lock();
        if (!slider || slider->has_been_interacted_with) continue;
        return slider.get() == &asking;
    }
    return false;
}

bool check_play_enabled(const TraitsMenuState& state) {
    if (state.play_pressed) return false;
    for (const std::weak_ptr<Slider>& weak : state.sliders) {
        const std::shared_ptr<Slider> slider = weak.lock();
        if (slider && !slider->has_been_interacted_with) return false;
    }
    return true;
}

}  // namespace

MenuDefinitionRef make_personality_traits_menu(std::shared_ptr<PersonalityTraits> traits,
                                               const std::string& menu_header_text,
                                               std::function<void()> play_pressed_callback) {
    std::vector<MenuEntryDefinitionRef> header{ME_spacer(1), ME_heading(menu_header_text), ME_spacer(1)};

    std::vector<MenuEntryDefinitionRef> body;
    auto state = std::make_shared<TraitsMenuState>();
    state->play_pressed_callback = std::move(play_pressed_callback);
    auto keyboard_control = [state](Slider& asking) {
        return check_has_keyboard_control(*state, asking);
    };
    auto sliders_enabled = [state] { return !state->play_pressed; };

    set_fixed_traits(*traits);
    for (const TraitMenuRow& row : trait_menu_rows()) {
        if (!trait_menu_is_slider(row)) continue;
        // Bound to the trait's field of the caller's record: the slider reads and writes it in place.
        const auto field = row.field;
        auto slider = std::make_shared<Slider>(
            localize(row.label_key), trait_menu_option_values(row), [traits, field] { return traits.get()->*field; },
            [traits, field](double value) {
                traits.get()->*field = value;
                return MENU_RESULT_NONE;
            },
            Slider::Formatter{}, keyboard_control, sliders_enabled);
        state->sliders.push_back(slider);
        body.push_back(slider);
        body.push_back(ME_spacer(0.5));
    }

    const bool infinite_speed = Configs && engine::lt(Configs->game_speed, 0);
    const std::string play_label = localize(infinite_speed ? "TraitMenu_PlayInfiniteSpeed" : "TraitMenu_Play");
    body.push_back(ME_spacer(1.5));
    body.push_back(ME_button(
        play_label,
        [state] {
            if (!state->play_pressed) {
                // The callback runs while play_pressed is still false.
                if (state->play_pressed_callback) state->play_pressed_callback();
                state->play_pressed = true;
            }
            return MENU_RESULT_NONE;
        },
        [state] { return check_play_enabled(*state); }));

    std::vector<MenuEntryDefinitionRef> footer{ME_spacer(2)};
    return std::make_shared<MenuDefinition>(std::move(header), std::move(body), std::move(footer));
}

}  // namespace qm
