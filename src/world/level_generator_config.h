// The level-generator configuration: size bounds, the ranges of monster, food, human and sand amounts, and the
// number of levels made for each combination of ranges. Read from a JSON object and checked before use, so a
// batch never starts on a configuration it cannot carry out.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

// Every whole number from min to max, both included.
struct AmountRange {
    int min = 0;
    int max = 0;
};

struct LevelGeneratorConfig {
    int min_width = 0;
    int max_width = 0;
    int min_height = 0;
    int max_height = 0;
    std::vector<AmountRange> monster_amounts;
    std::vector<AmountRange> food_amounts;
    std::vector<AmountRange> human_amounts;
    std::vector<AmountRange> sand_amounts;
    int num_variations = 0;
};

// The bounds a configuration must keep. Levels narrower or lower than 3 cells have no inner cell and can never
// be generated; the largest side keeps a level's room within 8192 pixels.
inline constexpr int level_generator_min_side = 3;
inline constexpr int level_generator_max_side = 128;
// No amount can exceed the cells of the largest level.
inline constexpr int level_generator_max_amount = level_generator_max_side * level_generator_max_side;

// The configuration read from a parsed JSON object, or an error text that names the member that is wrong.
std::variant<LevelGeneratorConfig, std::string> level_generator_config_from_value(const engine::RValue& value);

}  // namespace qm
