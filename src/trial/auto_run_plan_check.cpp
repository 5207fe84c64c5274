/*
 * Reports why an auto-run configuration would play no trial, checking in a fixed order: the five
 * option lists from openness to neuroticism (missing, not an array, empty), then the level count,
 * then a run count that reads as a number. Only the first problem found is returned, and "" means
 * none.
 */
#include "trial/auto_run_plan_check.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "util/platform_names.h"
#include "util/text_helpers.h"

namespace qm {

namespace {

constexpr std::string_view kOptionKeys[] = {"options_openness", "options_conscientiousness", "options_extraversion",
                                            "options_agreeableness", "options_neuroticism"};

// An exact, case-sensitive match against the five keys read.
bool is_option_key(std::string_view key) {
    for (std::string_view known : kOptionKeys)
        if (key == known) return true;
    return false;
}

// The file's "options_" keys that are none of the five read, most likely misspellings of the missing one.
std::string unread_option_keys(const engine::Struct& file) {
    std::string listed;
    for (const auto& [key, ignored] : file.fields()) {
        if (!string_starts_with(key, "options_") || is_option_key(key)) continue;
        // Keys are quoted and joined with ", "; for example, options_openess and options_extra
        // give "options_openess", "options_extra".
        listed += (listed.empty() ? "\"" : ", \"") + key + "\"";
    }
    return listed;
}

}  // namespace

std::string auto_run_nothing_to_play(const std::string& file, const engine::RValue& configs,
                                     std::size_t level_count) {
    const std::string where = "The auto-run configuration \"" + file + "\"";
    const engine::Struct& object = configs.struct_value();
    for (std::string_view key : kOptionKeys) {
        const engine::RValue* values = object.find(key);
        const std::string name = "\"" + std::string(key) + "\"";
        // Only the first missing key is named, together with every unread "options_" key.
        if (!values) {
            const std::string unread = unread_option_keys(object);
            return where + " has no " + name + (unread.empty() ? "" : " (it has " + unread + ", which is not read)") +
                   ", so it combines no trait values and plays no trial.";
        }
        if (!values->is_array())
            return where + "'s " + name + " is not a list of values, so it plays no trial.";
        if (values->array_value().empty()) return where + "'s " + name + " lists no value, so it plays no trial.";
    }
    // Checked after the option lists, so a list problem is reported first.
    if (level_count == 0) return "The configuration's \"levels\" lists no level, so the auto-run plays no trial.";
    // Read as the run list reads it; a count that is no number is reported there.
    const engine::RValue* count = object.find("num_runs_per_permutation");
    const std::optional<double> runs = count ? try_string_to_real(*count) : std::nullopt;
    // Truncation toward zero as the run list does it: 0.9 and -0.5 both become 0 and are reported,
    // while 1.5 becomes 1 and passes.
    if (runs && std::trunc(*runs) <= 0)
        return where + "'s \"num_runs_per_permutation\" is " + engine::real_to_string(*runs) +
               ", so it plays no trial; it must be 1 or more.";
    return {};
}

}  // namespace qm
