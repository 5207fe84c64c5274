/*
 * Describes the five traits in one fixed table and reads their option lists from the configuration
 * in force. A trait with more than one option becomes a slider, and one with exactly one option is
 * written straight into the record. The lookup falls back to a shared empty array when there is no
 * configuration or the entry is not an array.
 */
#include "menus/trait_menu_table.h"

namespace qm {

const std::array<TraitMenuRow, 5>& trait_menu_rows() {
    static const std::array<TraitMenuRow, 5> rows{{
        {"openness", &PersonalityTraits::openness, &GameConfigurations::options_openness, "Trait_Openness",
         "Instructions_Openness_Description"},
        {"conscientiousness", &PersonalityTraits::conscientiousness, &GameConfigurations::options_conscientiousness,
         "Trait_Conscientiousness", "Instructions_Conscientiousness_Description"},
        {"extraversion", &PersonalityTraits::extraversion, &GameConfigurations::options_extraversion,
         "Trait_Extraversion", "Instructions_Extraversion_Description"},
        {"agreeableness", &PersonalityTraits::agreeableness, &GameConfigurations::options_agreeableness,
         "Trait_Agreeableness", "Instructions_Agreeableness_Description"},
        {"neuroticism", &PersonalityTraits::neuroticism, &GameConfigurations::options_neuroticism,
         "Trait_Neuroticism", "Instructions_Neuroticism_Description"},
    }};
    return rows;
}

const engine::RValue& trait_menu_options(const TraitMenuRow& row) {
    static const engine::RValue none = engine::RValue::array();
    if (!Configs) return none;
    // The row's member pointer selects that trait's list in the configuration; any value that is
    // not an array counts as having no options.
    const engine::RValue& options = (*Configs).*(row.options);
    return options.is_array() ? options : none;
}

std::vector<double> trait_menu_option_values(const TraitMenuRow& row) {
    std::vector<double> values;
    for (const engine::RValue& option : trait_menu_options(row).array_value()) values.push_back(option.to_real());
    return values;
}

bool trait_menu_is_slider(const TraitMenuRow& row) { return trait_menu_options(row).array_value().size() > 1; }

void set_fixed_traits(PersonalityTraits& traits) {
    for (const TraitMenuRow& row : trait_menu_rows()) {
        const engine::Array& options = trait_menu_options(row).array_value();
        // For example, options [0.5] set the field to 0.5, while [0.2, 0.8] leave it to the
        // slider.
        if (options.size() == 1) traits.*(row.field) = options[0].to_real();
    }
}

}  // namespace qm
