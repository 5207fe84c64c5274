/*
 * Sums the scores the server holds for a user's trials on a given set of levels. Level names on
 * both sides are normalised to forward slashes before they are compared, so a path stored with
 * backslashes still matches. Records are skipped when they have no readable file name, lie outside
 * the set, or have no trial_score. An undefined reply yields 0 and logs a warning.
 */
#include "session/submitted_levels_score.h"

#include <algorithm>
#include <optional>

#include "session/obj_api.h"
#include "util/logger.h"

namespace qm {

std::string _string_replace_backslashes_with_forward_slashes(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

namespace {

// The record's level file name, normalised; nothing when the record holds none as text.
std::optional<std::string> trial_level_name(const engine::RValue& record) {
    if (!record.is_struct()) return std::nullopt;
    const engine::RValue* info = record.struct_value().find("level_info");
    if (!info || !info->is_struct()) return std::nullopt;
    const engine::RValue* filename = info->struct_value().find("filename");
    if (!filename || !filename->is_string()) return std::nullopt;
    return _string_replace_backslashes_with_forward_slashes(filename->string_value());
}

// The score a counted record adds: nothing when its result has no trial_score, 0 for undefined or null.
std::optional<double> trial_score(const engine::RValue& record) {
    // Calls struct_value without a type check; it is called only after trial_level_name has
    // returned a name, which requires the record to be a struct.
    const engine::RValue* result = record.struct_value().find("result");
    if (!result || !result->is_struct()) return std::nullopt;
    const engine::RValue* score = result->struct_value().find("trial_score");
    if (!score) return std::nullopt;
    return score->is_numeric() ? score->to_real() : 0.0;
}

}  // namespace

PromiseRef user_get_total_score_of_levels(std::string_view user_id, const std::vector<std::string>& level_names) {
    std::vector<std::string> names;
    names.reserve(level_names.size());
    for (const std::string& name : level_names) names.push_back(_string_replace_backslashes_with_forward_slashes(name));

    return API->user_get_submitted_trials(user_id, {"level_info", "result"})
        ->and_then([names = std::move(names)](const engine::RValue& trials) {
            if (trials.is_undefined()) {
                log_warning("Failed to get user submitted trials!");
                return engine::RValue(0.0);
            }
            double total = 0.0;
            // A reply that is neither undefined nor an array totals 0 without a warning.
            if (trials.is_array()) {
                for (const engine::RValue& record : trials.array_value()) {
                    const std::optional<std::string> level = trial_level_name(record);
                    // Each matching record counts, so two submitted records of the same level with
                    // scores 10 and 15 add 25.
                    if (!level || std::find(names.begin(), names.end(), *level) == names.end()) continue;
                    if (const std::optional<double> score = trial_score(record)) total += *score;
                }
            }
            return engine::RValue(total);
        });
}

}  // namespace qm
