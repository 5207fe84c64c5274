/*
 * Turns a generator configuration into a batch of levels and level files. generate_levels_batch
 * builds one deck per monster, food and human range and walks their cross product, skipping
 * combinations whose three decks hold only zeros. For each remaining combination it asks
 * generate_level for num_variations levels, each drawing one amount from each deck plus a sand
 * amount from a deck prepared for the whole batch. write_levels_batch supplies a callback that
 * writes each level, collects written and failed names in a LevelBatchResult, then writes the JSON
 * list of written files; summary() turns that result into the closing message.
 */
#include "world/level_batch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/paths.h"
#include "engine/rvalue.h"
#include "world/world_log.h"
#include "world/level_generator.h"

namespace qm {

namespace {

// Holds each whole number from min to max inclusive, so {2, 4} gives 2, 3 and 4; with min above
// max the deck is empty, and _deck_is_all_zeroes counts an empty deck as all zeros.
RandomDeck<int> deck_of_range(const AmountRange& range) {
    std::vector<int> numbers;
    for (int n = range.min; n <= range.max; ++n) numbers.push_back(n);
    return random_deck_from_array(numbers);
}

std::vector<RandomDeck<int>> decks_of(const std::vector<AmountRange>& ranges) {
    std::vector<RandomDeck<int>> decks;
    for (const AmountRange& range : ranges) decks.push_back(deck_of_range(range));
    return decks;
}

long count_all_zero(const std::vector<RandomDeck<int>>& decks) {
    return std::count_if(decks.begin(), decks.end(), [](const RandomDeck<int>& d) { return _deck_is_all_zeroes(d); });
}

}  // namespace

bool _deck_is_all_zeroes(const RandomDeck<int>& deck) {
    const auto& elements = deck.elements();
    return std::all_of(elements.begin(), elements.end(), [](int n) { return n == 0; });
}

int generate_levels_batch(const LevelGeneratorConfig& config, Rng& rng, const LevelBatchCallback& callback) {
    std::vector<RandomDeck<int>> monster_decks = decks_of(config.monster_amounts);
    std::vector<RandomDeck<int>> food_decks = decks_of(config.food_amounts);
    std::vector<RandomDeck<int>> human_decks = decks_of(config.human_amounts);

    // Combinations whose three ranges are all {0, 0} would make levels without monsters, food or humans.
    const long combinations = static_cast<long>(monster_decks.size()) * food_decks.size() * human_decks.size() -
                              count_all_zero(monster_decks) * count_all_zero(food_decks) * count_all_zero(human_decks);
    // Example: monster ranges {0, 0} and {1, 3}, food {0, 0}, and human {0, 0} and {2, 2} give 2 *
    // 1 * 2 = 4 combinations minus 1 * 1 * 1 all-zero one, so 3; with num_variations 5, n is 15,
    // which is also the index the loops below end on.
    const long n = combinations * config.num_variations;

    // The sand amounts of the whole batch: each sand range fills its share of consecutive places.
    std::vector<int> sand_list(static_cast<std::size_t>(n), 0);
    // share is n divided by the number of sand ranges, rounded up, and k stops at n, so the last
    // range may fill fewer places: with n = 15 and four ranges, share is 4 and the ranges fill
    // places 0-3, 4-7, 8-11 and 12-14. With no sand ranges, every level gets 0 sand.
    if (!config.sand_amounts.empty()) {
        const long s = static_cast<long>(config.sand_amounts.size());
        const long share = (n + s - 1) / s;
        long k = 0;
        for (const AmountRange& range : config.sand_amounts) {
            RandomDeck<int> deck = deck_of_range(range);
            for (long p = 0; p < share; ++p) {
                if (k < n) sand_list[static_cast<std::size_t>(k++)] = deck.draw_one(rng);
            }
        }
    }
    // Levels draw their sand from this deck with rng rather than taking sand_list in order.
    RandomDeck<int> sand_deck = random_deck_from_array(sand_list);

    int index = 0;
    for (auto& monster_deck : monster_decks) {
        for (auto& food_deck : food_decks) {
            for (auto& human_deck : human_decks) {
                // This is the same test count_all_zero applies, so the combinations skipped here
                // are exactly the ones subtracted above.
                if (_deck_is_all_zeroes(monster_deck) && _deck_is_all_zeroes(food_deck) &&
                    _deck_is_all_zeroes(human_deck))
                    continue;
                for (int v = 0; v < config.num_variations; ++v) {
                    const int monsters = monster_deck.draw_one(rng);
                    const int food = food_deck.draw_one(rng);
                    const int humans = human_deck.draw_one(rng);
                    const int sand = sand_deck.draw_one(rng);
                    const auto width = static_cast<int>(rng.rng_irandom_range(config.min_width, config.max_width));
                    const auto height =
                        static_cast<int>(rng.rng_irandom_range(config.min_height, config.max_height));
                    const std::optional<Level> level =
                        generate_level(width, height, monsters, food, humans, sand, rng);
                    // A nullopt level still takes its index, so the numbering of level files keeps
                    // a gap where the generator failed.
                    callback(level, index);
                    ++index;
                }
            }
        }
    }
    return index;
}

std::string level_batch_default_root() { return engine::user_data_dir() + "/generated_levels/"; }

// Backslash-separated and numbered from 1: directory batch and index 0 give batch\level_1.txt.
std::string level_batch_relative_name(std::string_view directory_name, int index) {
    return fmt::format("{}\\level_{}.txt", directory_name, index + 1);
}

// Example: a root of the user area's generated_levels/ folder gives the prefix generated_levels/,
// turned into generated_levels\, so the listed name is generated_levels\batch\level_1.txt. A root
// outside the user area lists batch\level_1.txt unchanged.
std::string level_batch_listed_name(std::string_view root_dir, std::string_view relative_name) {
    const std::string root = engine::normalize_path(root_dir);
    const std::string user_area = engine::user_data_dir() + "/";
    if (!root.starts_with(user_area)) return std::string(relative_name);
    std::string prefix = root.substr(user_area.size());
    std::replace(prefix.begin(), prefix.end(), '/', '\\');
    return prefix + std::string(relative_name);
}

std::string levels_config_text(const std::vector<std::string>& relative_names) {
    engine::Array names;
    for (const auto& name : relative_names) names.push_back(engine::RValue::string(name));
    engine::RValue record = engine::RValue::record();
    record.struct_value().set("levels", engine::RValue::array(std::move(names)));
    return engine::json_stringify_pretty(record);
}

// Adds one sentence for each kind of failure present, so a result with both failed levels and an
// unwritten list names both.
std::string LevelBatchResult::summary() const {
    if (ok()) return "Level generation completed.";
    std::string text = "Level generation completed with failures:";
    if (!failed.empty())
        text += fmt::format(" {} of {} levels could not be generated or saved ({}).", failed.size(), levels_asked,
                            fmt::join(failed, ", "));
    if (!levels_config_written) text += fmt::format(" \"{}\" could not be written.", levels_config_path);
    return text;
}

LevelBatchResult write_levels_batch(const LevelGeneratorConfig& config, std::string_view root_dir,
                                    std::string_view directory_name, Rng& rng) {
    LevelBatchResult result;
    const std::string root(root_dir);
    result.levels_asked = generate_levels_batch(config, rng, [&](const std::optional<Level>& level, int index) {
        const std::string stem = fmt::format("level_{}", index + 1);
        const std::string relative = level_batch_relative_name(directory_name, index);
        if (!level) {
            world_log_error(fmt::format("Generated level {}. Saving it [c_red]failed[/]: no valid level could be made "
                                  "from the requested size and amounts.",
                                  stem));
            result.failed.push_back(relative);
            return;
        }
        // The path is a plain concatenation, which is why root_dir must end with a separator. A
        // false return files the name under failed instead of written.
        const bool written = level_write_to_file(*level, root + relative);
        world_log(fmt::format("Generated level {}. Saving it {}.", stem, written ? "[c_green]succeeded[/]" : "[c_red]failed[/]"));
        (written ? result.written : result.failed).push_back(relative);
    });
    world_log(fmt::format("Generated a total of {} levels.", result.written.size()));

    result.levels_config_path = engine::normalize_path(root + std::string(directory_name) + "\\levels_config.json");
    try {
        std::vector<std::string> listed;
        // Only written levels are listed, so the list never names a level that failed.
        for (const std::string& relative : result.written) listed.push_back(level_batch_listed_name(root, relative));
        engine::file_write_all(result.levels_config_path, levels_config_text(listed));
        result.levels_config_written = true;
    } catch (const engine::FileError& error) {
        world_log_error(fmt::format("Failed to write \"{}\": {}", result.levels_config_path, error.what()));
    }
    if (!result.failed.empty())
        world_log_error(fmt::format("{} of {} levels could not be generated or saved.", result.failed.size(),
                              result.levels_asked));
    return result;
}

}  // namespace qm
