/*
 * Builds a traits report as text in three tables. The first lists the five trait values. The
 * others list the action types and the give/take exchange choices, each with its weight and its
 * share of the total, all evaluated at full energy. Shares are coloured on a hue scale from red
 * for the smallest weight to green for the largest. install_traits_report registers
 * personality_traits_print_data through set_traits_report_function.
 */
#include "humans/traits_report.h"

#include <cmath>

#include "engine/compare.h"
#include "engine/maths.h"
#include "engine/rvalue.h"
#include "engine/strings.h"
#include "humans/human_action_type.h"
#include "startup/game_configurations.h"
#include "trial/trial_entities.h"
#include "util/conversions.h"
#include "util/text_helpers.h"

namespace qm {

namespace {

// Reports show the weights at energy level 1, full energy, not at any human's current level.
constexpr double kReportEnergyLevel = 1;
constexpr double kRedHue = 0;
constexpr double kGreenHue = 85;  // the hue of (0, 128, 0) on the 0..255 scale
constexpr double kSaturation = 160;
constexpr double kValue = 255;

std::string weight_text(double value) { return engine::string_format(value, 3, 2); }

StringTable left_aligned_table(std::size_t columns) {
    return StringTable(std::vector<engine::RValue>(columns, engine::RValue(static_cast<double>(fa_left))));
}

std::string dump(const StringTable& table) { return table.dump(1, " "); }

}  // namespace

StringTable make_sampler_string_table(const std::string& title, const std::vector<std::string>& names,
                                      const std::vector<double>& weights) {
    StringTable table = left_aligned_table(3);
    table.add_row({engine::RValue(title), engine::RValue("Weight"), engine::RValue("Probability")});

    // The total includes negative weights. Both extremes start at the first weight, so an empty
    // list leaves them and the total at 0.
    double total = 0;
    double smallest = weights.empty() ? 0 : weights.front();
    double largest = smallest;
    for (double w : weights) {
        total += w;
        if (engine::lt(w, smallest)) smallest = w;
        if (engine::gt(w, largest)) largest = w;
    }

    // Only as many rows as the shorter list allows, while the extremes and the total still use
    // every weight.
    const std::size_t rows = std::min(names.size(), weights.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const double w = weights[i];
        // Equal extremes would divide zero by zero; every weight then sits at the red end of the scale.
        const double span = largest - smallest;
        // Example: weights 1, 2 and 5 give smallest 1 and span 4; weight 2 gets t = 0.25 and hue
        // 21.25.
        const double t = span == 0 ? 0 : (w - smallest) / span;
        const double hue = kRedHue + (kGreenHue - kRedHue) * t;
        const int64_t colour = engine::make_colour_hsv(hue, kSaturation, kValue);
        // With the same weights the total is 8, so weight 2 shows a 25% share. A total of 0 or
        // below shows every share as 0.
        const double share = engine::gt(total, 0) ? w / total : 0;
        const std::string probability = "[#" + color_to_rgb_hexadecimal_string(colour) + "]" +
                                        weight_text(share * 100) + "%" + "[/]";
        table.add_row({engine::RValue(names[i]), engine::RValue(weight_text(w)), engine::RValue(probability)});
    }
    // The TOTAL row's probability is always the text for 100, not a sum of the shares above it.
    table.add_row({engine::RValue("TOTAL"), engine::RValue(weight_text(total)), engine::RValue(weight_text(100) + "%")});
    return table;
}

std::string personality_traits_print_data(const PersonalityTraits& traits) {
    StringTable trait_table = left_aligned_table(2);
    trait_table.add_row({engine::RValue("Parameter"), engine::RValue("Value")});
    const std::pair<const char*, double> trait_rows[] = {
        {"Openness", traits.openness},         {"Conscientiousness", traits.conscientiousness},
        {"Extraversion", traits.extraversion}, {"Agreeableness", traits.agreeableness},
        {"Neuroticism", traits.neuroticism},
    };
    for (const auto& [label, value] : trait_rows)
        trait_table.add_row({engine::RValue(label), engine::RValue(engine::RValue(value).to_string())});

    std::vector<std::string> names;
    std::vector<double> weights;
    for (const HumanActionType* type : all_human_action_types) {
        names.push_back(type->debug_name);
        weights.push_back(type->get_weight(traits, kReportEnergyLevel));
    }
    const StringTable action_table = make_sampler_string_table("Action", names, weights);

    // Read from the global configuration at the same full energy level as the action weights.
    const double give = Configs->exchange_give_weight.number(traits, engine::RValue(kReportEnergyLevel));
    const double take = Configs->exchange_take_weight.number(traits, engine::RValue(kReportEnergyLevel));
    const StringTable exchange_table = make_sampler_string_table("Exchange action", {"Give", "Take"}, {give, take});

    // A blank line separates each table from the next.
    return dump(trait_table) + "\n\n" + dump(action_table) + "\n\n" + dump(exchange_table);
}

void install_traits_report() { set_traits_report_function(personality_traits_print_data); }

}  // namespace qm
