// Trial records: who played, with which configuration and build, on which level, with which traits, and with
// what result. A record is written as one row of the results CSV (33 columns: the record's leaf fields by their
// dotted names, sorted by their bytes) and sent to the server as JSON.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"
#include "trial/personality_traits.h"
#include "trial/trial_result.h"

namespace qm {

struct TrialLevelInfo {
    std::string filename;
    double play_order = 0;
    double num_monsters = 0;
    double num_food = 0;
    double num_humans = 0;    // AI human cells in all: num_humans_h plus the ten typed counts
    double num_humans_h = 0;  // AI humans of random type
    std::array<double, 10> num_humans_by_type{};  // num_humans_0 .. num_humans_9
    double num_sand = 0;

    TrialLevelInfo() = default;
    // `num_humans_by_type` must hold at least ten counts (engine::PlatformError otherwise); the first ten are used.
    TrialLevelInfo(std::string filename, double play_order, double num_monsters, double num_food, double num_humans,
                   double num_humans_h, const std::vector<double>& num_humans_by_type, double num_sand);
};

struct TrialData {
    // nullopt is written as "undefined" in the CSV and null in the JSON.
    std::optional<std::string> user_id;
    std::optional<std::string> config_version;
    std::optional<std::string> game_version;
    double seed = 0;
    TrialLevelInfo level_info;
    PersonalityTraits traits;
    TrialResult result;
};

// The record as a struct value: the seven fields in order, `level_info`, `traits` and `result` nested records.
engine::RValue trial_data_to_value(const TrialData& data);
engine::RValue trial_level_info_to_value(const TrialLevelInfo& info);

// The 33 column names in column order; the same list on every call.
const std::vector<std::string>& trial_data_get_flattened_names();
// The header row of the results CSV.
std::string trial_data_as_csv_headers();
// The value row of one record (a TrialData or its struct value).
std::string trial_data_as_csv(const TrialData& data);
std::string trial_data_as_csv(const engine::RValue& data);
// The JSON text the server receives: `{ "user_id": "", ..., "level_info": { ... }, ... }`.
std::string trial_data_as_json(const TrialData& data);

// Appends the dotted names of the record's leaves (fields that are not structs) to `names`, field order.
void _struct_get_names_recursively(const engine::RValue& record, const std::string& prefix,
                                   std::vector<std::string>& names);
// The value at a dotted path; undefined where a field is missing (or a step is not a struct).
engine::RValue _struct_get_value_recursively(const engine::RValue& record, std::string_view dotted_name);
// A header row of the first record's dotted names (unsorted), then one row of values per record; empty for none.
std::vector<std::vector<engine::RValue>> _trial_datas_as_2d_array(const std::vector<engine::RValue>& trial_datas);
// "num_humans_h" becomes "numHumansH"; empty pieces are dropped.
std::string _snake_to_camel_case(std::string_view text);

}  // namespace qm
