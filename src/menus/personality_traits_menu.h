// The personality-traits menu: one discrete slider per trait that the configuration lets the participant pick,
// over the caller's record (edited in place), and a Play button that becomes enabled once every slider has been
// touched. Play calls the callback once and disables the sliders and itself; the menu never closes itself.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "menu/menu_definition.h"
#include "trial/personality_traits.h"

namespace qm {

// A fresh definition (its state is its own: one per window). Traits with a single configured option are set in
// `traits` now, while the definition is built; labels, the Play label and the option lists are taken now too.
MenuDefinitionRef make_personality_traits_menu(std::shared_ptr<PersonalityTraits> traits,
                                               const std::string& menu_header_text,
                                               std::function<void()> play_pressed_callback);

}  // namespace qm
