/*
 * Turns a parsed JSON value into a LevelGeneratorConfig, or into an error text naming the first
 * member that is missing, of the wrong kind or out of bounds. whole_number checks one number
 * against inclusive bounds, and amount_ranges checks one array of min/max objects through it.
 * level_generator_config_from_value reads the four sizes, then the four range lists, then
 * num_variations, and returns at the first failure, so the member reported is the first bad one in
 * that order. Each result travels as a variant holding either the value or the error text.
 */
#include "world/level_generator_config.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace qm {

namespace {

using engine::RValue;

// A whole number within [lo, hi]; an error text naming `where` otherwise.
std::variant<int, std::string> whole_number(const RValue* value, const std::string& where, int lo, int hi) {
    // An absent member and an explicitly undefined one get the same message. This test comes
    // first, so a null pointer is never dereferenced below.
    if (!value || value->is_undefined()) return fmt::format("\"{}\" is missing.", where);
    // A bool is refused here even if is_numeric would accept it.
    if (!value->is_numeric() || value->is_bool()) return fmt::format("\"{}\" is not a number.", where);
    const double v = value->to_real();
    // NaN and the infinities fail isfinite; 3.5 floors to 3 and is refused, while 4.0 passes.
    if (!std::isfinite(v) || std::floor(v) != v) return fmt::format("\"{}\" is not a whole number.", where);
    // The bounds are tested on the double before the cast, so the cast only sees values inside
    // [lo, hi]. For example, a side of 200 fails against the limit of 128.
    if (v < lo || v > hi) return fmt::format("\"{}\" must be from {} to {}.", where, lo, hi);
    return static_cast<int>(v);
}

std::variant<std::vector<AmountRange>, std::string> amount_ranges(const engine::Struct& record, const char* key) {
    const RValue* list = record.find(key);
    if (!list || list->is_undefined()) return fmt::format("\"{}\" is missing.", key);
    if (!list->is_array()) return fmt::format("\"{}\" is not an array of ranges.", key);
    std::vector<AmountRange> ranges;
    const engine::Array& items = list->array_value();
    // Each item's errors name its position, such as "monster_amounts[2].min".
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = fmt::format("{}[{}]", key, i);
        if (!items[i].is_struct()) return fmt::format("\"{}\" is not an object with \"min\" and \"max\".", where);
        const engine::Struct& range = items[i].struct_value();
        auto lo = whole_number(range.find("min"), where + ".min", 0, level_generator_max_amount);
        if (auto* e = std::get_if<std::string>(&lo)) return *e;
        auto hi = whole_number(range.find("max"), where + ".max", 0, level_generator_max_amount);
        if (auto* e = std::get_if<std::string>(&hi)) return *e;
        // Equal min and max pass and give a single amount; an empty array passes as an empty list.
        if (std::get<int>(lo) > std::get<int>(hi))
            return fmt::format("\"{}\" has \"min\" above \"max\".", where);
        ranges.push_back({std::get<int>(lo), std::get<int>(hi)});
    }
    return ranges;
}

}  // namespace

std::variant<LevelGeneratorConfig, std::string> level_generator_config_from_value(const engine::RValue& value) {
    if (!value.is_struct()) return std::string("The level generator configuration is not a JSON object.");
    const engine::Struct& record = value.struct_value();
    LevelGeneratorConfig config;

    struct SizeField {
        const char* key;
        int* target;
    };
    // The table pairs each key with its field, so one loop reads and stores all four sizes in a
    // fixed order.
    const SizeField sizes[] = {{"min_width", &config.min_width},
                               {"max_width", &config.max_width},
                               {"min_height", &config.min_height},
                               {"max_height", &config.max_height}};
    for (const SizeField& field : sizes) {
        auto v = whole_number(record.find(field.key), field.key, level_generator_min_side, level_generator_max_side);
        if (auto* e = std::get_if<std::string>(&v)) return *e;
        *field.target = std::get<int>(v);
    }
    // The order of the bounds is compared only after all four sizes have parsed.
    if (config.min_width > config.max_width) return std::string("\"min_width\" is above \"max_width\".");
    if (config.min_height > config.max_height) return std::string("\"min_height\" is above \"max_height\".");

    struct RangesField {
        const char* key;
        std::vector<AmountRange>* target;
    };
    const RangesField lists[] = {{"monster_amounts", &config.monster_amounts},
                                 {"food_amounts", &config.food_amounts},
                                 {"human_amounts", &config.human_amounts},
                                 {"sand_amounts", &config.sand_amounts}};
    for (const RangesField& field : lists) {
        auto v = amount_ranges(record, field.key);
        if (auto* e = std::get_if<std::string>(&v)) return *e;
        *field.target = std::move(std::get<std::vector<AmountRange>>(v));
    }

    // Zero variations is accepted.
    auto variations = whole_number(record.find("num_variations"), "num_variations", 0, 1000000);
    if (auto* e = std::get_if<std::string>(&variations)) return *e;
    config.num_variations = std::get<int>(variations);
    return config;
}

}  // namespace qm
