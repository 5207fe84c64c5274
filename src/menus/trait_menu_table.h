// The five traits as the traits menu and the instructions menu list them, in their fixed order: the field of the
// record, the configured option list, and the texts' localization ids.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"
#include "startup/game_configurations.h"
#include "trial/personality_traits.h"

namespace qm {

struct TraitMenuRow {
    std::string_view field_name;
    double PersonalityTraits::*field;
    engine::RValue GameConfigurations::*options;
    std::string_view label_key;
    std::string_view description_key;
};

const std::array<TraitMenuRow, 5>& trait_menu_rows();

// The row's option list in the configuration in force (an empty array when there is none).
const engine::RValue& trait_menu_options(const TraitMenuRow& row);

// The row's options as numbers, in the configuration's order.
std::vector<double> trait_menu_option_values(const TraitMenuRow& row);

// Whether the participant picks the trait (two or more options) rather than having it fixed.
bool trait_menu_is_slider(const TraitMenuRow& row);

// Sets every trait whose option list holds one value to that value. An empty list, which the configuration
// loader refuses, leaves its trait as it is.
void set_fixed_traits(PersonalityTraits& traits);

}  // namespace qm
