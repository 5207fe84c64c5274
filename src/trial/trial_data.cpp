/*
 * Turns trial records into struct values, and from those into CSV rows and JSON text.
 * trial_data_to_value nests the level info, traits and result as records.
 * _struct_get_names_recursively flattens a struct into dotted leaf names, and
 * _struct_get_value_recursively reads a value back by such a name, so a row is the value found
 * under each column name. Single-row CSV output uses one sorted column list, computed once from a
 * template record. The 2D export instead takes its names from its first record, in field order.
 */
#include "trial/trial_data.h"

#include <algorithm>
#include <cctype>

#include "engine/json.h"
#include "trial/csv_text.h"
#include "util/text_helpers.h"

namespace qm {

// The size check runs before copy_n, so the copy never reads past the end of a short vector. A
// longer vector is accepted, and its extra counts are dropped.
TrialLevelInfo::TrialLevelInfo(std::string filename_arg, double play_order_arg, double num_monsters_arg,
                               double num_food_arg, double num_humans_arg, double num_humans_h_arg,
                               const std::vector<double>& by_type, double num_sand_arg)
    : filename(std::move(filename_arg)), play_order(play_order_arg), num_monsters(num_monsters_arg),
      num_food(num_food_arg), num_humans(num_humans_arg), num_humans_h(num_humans_h_arg), num_sand(num_sand_arg) {
    if (by_type.size() < num_humans_by_type.size())
        throw engine::PlatformError("TrialLevelInfo needs ten per-type human counts.");
    std::copy_n(by_type.begin(), num_humans_by_type.size(), num_humans_by_type.begin());
}

namespace {

// An empty optional becomes a default-constructed value. An empty string stays a string value, so
// the two remain distinct in the output.
engine::RValue optional_text(const std::optional<std::string>& text) {
    return text ? engine::RValue(*text) : engine::RValue();
}

}  // namespace

engine::RValue trial_level_info_to_value(const TrialLevelInfo& info) {
    engine::RValue record = engine::RValue::record("TrialLevelInfo");
    auto& s = record.struct_value();
    s.set("filename", info.filename);
    s.set("play_order", info.play_order);
    s.set("num_monsters", info.num_monsters);
    s.set("num_food", info.num_food);
    s.set("num_humans", info.num_humans);
    s.set("num_humans_h", info.num_humans_h);
    // The key's digit is the array index, so num_humans_3 always holds num_humans_by_type[3].
    for (std::size_t d = 0; d < info.num_humans_by_type.size(); ++d)
        s.set("num_humans_" + std::to_string(d), info.num_humans_by_type[d]);
    s.set("num_sand", info.num_sand);
    return record;
}

engine::RValue trial_data_to_value(const TrialData& data) {
    engine::RValue record = engine::RValue::record("TrialData");
    auto& s = record.struct_value();
    s.set("user_id", optional_text(data.user_id));
    s.set("config_version", optional_text(data.config_version));
    s.set("game_version", optional_text(data.game_version));
    s.set("seed", data.seed);
    s.set("level_info", trial_level_info_to_value(data.level_info));
    s.set("traits", personality_traits_to_value(data.traits));
    s.set("result", trial_result_to_value(data.result));
    return record;
}

// A nested struct adds its name and a dot to the prefix, so the filename inside level_info becomes
// "level_info.filename". Struct fields are never listed themselves, only their leaves, and a
// record that is not a struct adds nothing.
void _struct_get_names_recursively(const engine::RValue& record, const std::string& prefix,
                                   std::vector<std::string>& names) {
    if (!record.is_struct()) return;
    for (const auto& [name, value] : record.struct_value().fields()) {
        if (value.is_struct()) _struct_get_names_recursively(value, prefix + name + ".", names);
        else names.push_back(prefix + name);
    }
}

// For example, "result.type" reads the field result and then its field type. The path is walked
// one copy of the current value at a time.
engine::RValue _struct_get_value_recursively(const engine::RValue& record, std::string_view dotted_name) {
    const std::vector<std::string> pieces = string_split(dotted_name, ".");
    engine::RValue current = record;
    for (const std::string& piece : pieces) {
        if (!current.is_struct()) return {};
        current = current.struct_value().get(piece);
    }
    return current;
}

// The static is built on the first call only, and every later call returns the same vector.
const std::vector<std::string>& trial_data_get_flattened_names() {
    // The template's values play no part: only its shape decides the columns.
    static const std::vector<std::string> names = [] {
        TrialData template_record;
        template_record.user_id = template_record.config_version = template_record.game_version = "";
        template_record.result.type = TRES_SURVIVED;
        std::vector<std::string> list;
        // The columns come from the template's value. Any field added to trial_data_to_value or to
        // the functions it calls therefore changes the header and every row together.
        _struct_get_names_recursively(trial_data_to_value(template_record), "", list);
        // std::string orders by unsigned bytes: "." before digits before "_" before letters, prefixes first.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return names;
}

// The header cells are the column names themselves, as text values, joined with ";".
std::string trial_data_as_csv_headers() {
    std::vector<engine::RValue> row;
    for (const std::string& name : trial_data_get_flattened_names()) row.emplace_back(name);
    return csv_text({row}, ";");
}

// The values are looked up with the same names in the same order, so each cell lines up with the
// header from trial_data_as_csv_headers. A name the data lacks still takes its place in the row,
// so later cells do not shift.
std::string trial_data_as_csv(const engine::RValue& data) {
    std::vector<engine::RValue> row;
    for (const std::string& name : trial_data_get_flattened_names())
        row.push_back(_struct_get_value_recursively(data, name));
    return csv_text({row}, ";");
}

std::string trial_data_as_csv(const TrialData& data) { return trial_data_as_csv(trial_data_to_value(data)); }

std::string trial_data_as_json(const TrialData& data) { return engine::json_stringify(trial_data_to_value(data)); }

// The names come from the first record only. A later record's extra fields are left out, and a
// field it lacks gets the lookup's empty value.
std::vector<std::vector<engine::RValue>> _trial_datas_as_2d_array(const std::vector<engine::RValue>& trial_datas) {
    std::vector<std::vector<engine::RValue>> rows;
    if (trial_datas.empty()) return rows;
    std::vector<std::string> names;
    _struct_get_names_recursively(trial_datas.front(), "", names);
    std::vector<engine::RValue> header;
    for (const std::string& name : names) header.emplace_back(name);
    rows.push_back(std::move(header));
    for (const engine::RValue& data : trial_datas) {
        std::vector<engine::RValue> row;
        for (const std::string& name : names) row.push_back(_struct_get_value_recursively(data, name));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Tracing "num_humans_h": it splits into "num", "humans" and "h", giving "num" + "Humans" + "H".
// The first piece keeps its case. Only the first letter of each later piece is raised, so "a_bC"
// becomes "aBC". The cast to unsigned char keeps toupper defined for bytes above 127.
std::string _snake_to_camel_case(std::string_view text) {
    const std::vector<std::string> pieces = string_split(text, "_");
    std::string out = pieces.empty() ? std::string() : pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(pieces[i][0])));
        out += pieces[i].substr(1);
    }
    return out;
}

}  // namespace qm
