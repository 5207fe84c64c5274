#include "startup/config_number_ranges.h"

#include <array>

#include "engine/rvalue.h"

namespace qm {

namespace {

struct NumberRule {
    std::string_view field;
    bool zero_allowed;      // false: the value must be above 0
    std::string_view what;  // what the number means, for the message
};

// A frequency of 0 means "never" and is allowed; below 0 it has no meaning.
constexpr std::array<NumberRule, 10> kRules{{
    {"trial_time", false, "the seconds a trial lasts"},
    {"human_energy_max", false, "a human's greatest energy, which the energy level is divided by"},
    {"monster_energy_max", false, "a monster's greatest energy, which the energy level is divided by"},
    {"human_constant_energy_loss_frequency", true, "energy losses per second"},
    {"attack_frequency", true, "attacks per second"},
    {"exchange_frequency", true, "exchanges per second"},
    {"action_update_frequency", true, "action updates per second"},
    {"num_memory_slots", true, "a number of remembered actions"},
    {"monster_sight_range", true, "a distance"},
    {"monster_exploration_range", true, "a distance"},
}};

}  // namespace

std::string config_number_problem(std::string_view file, std::string_view field, double value) {
    for (const NumberRule& rule : kRules) {
        if (rule.field != field) continue;
        // Exact comparisons: this checks what the file says, not a simulated quantity.
        const bool usable = rule.zero_allowed ? value >= 0 : value > 0;
        if (usable) return {};
        return "Configuration file \"" + std::string(file) + "\" variable \"" + std::string(field) + "\" is " +
               engine::real_to_string(value) + "; it must be " + (rule.zero_allowed ? "0 or more" : "above 0") +
               " (" + std::string(rule.what) + ").";
    }
    return {};
}

}  // namespace qm
