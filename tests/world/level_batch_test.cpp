/*
 * Tests level batch generation: how the amount ranges of monsters, food, humans and sand combine
 * into levels and how ranges are shared out over them. It also covers seed reproducibility, size
 * bounds, the layout of levels_config.json, the files written, how failures are reported, and the
 * checks on a configuration read from JSON. The batch generator calls back once per level with its
 * index. write_levels_batch writes each level and the config list under a root and returns a
 * result naming what was written and what failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../engine/temp_roots.h"
#include "engine/json.h"
#include "world/level_batch.h"
#include "world/level_cell_type.h"
#include "world/level_generator_config.h"
#include "world_support.h"

namespace qm {
namespace {

// Gives width and height the same bounds; tests that need other bounds change them afterwards.
LevelGeneratorConfig config_of(std::vector<AmountRange> monsters, std::vector<AmountRange> food,
                               std::vector<AmountRange> humans, std::vector<AmountRange> sand, int variations,
                               int min_side = 14, int max_side = 18) {
    LevelGeneratorConfig c;
    c.min_width = c.min_height = min_side;
    c.max_width = c.max_height = max_side;
    c.monster_amounts = std::move(monsters);
    c.food_amounts = std::move(food);
    c.human_amounts = std::move(humans);
    c.sand_amounts = std::move(sand);
    c.num_variations = variations;
    return c;
}

// The levels of a batch, in callback order, with the indices the callback saw.
struct Collected {
    std::vector<Level> levels;
    std::vector<int> indices;
    // The count that generate_levels_batch returns.
    int returned = 0;
};

// Each call starts a new Rng from seed, so equal seeds replay the same batch; every callback is
// expected to carry a level.
Collected collect(const LevelGeneratorConfig& config, double seed) {
    test::ensure_world_types();
    Collected out;
    Rng rng(seed);
    out.returned = generate_levels_batch(config, rng, [&](const std::optional<Level>& level, int index) {
        EXPECT_TRUE(level.has_value());
        if (level) out.levels.push_back(*level);
        out.indices.push_back(index);
    });
    return out;
}

TEST(LevelBatch, CrossProductSkipsTheAllZeroCombination) {
    // Two monster ranges times two food ranges times one human range make four combinations;
    // dropping the one where all are 0 leaves three, and three variations each give 9 levels.
    const auto out = collect(config_of({{0, 0}, {1, 2}}, {{0, 0}, {1, 1}}, {{0, 0}}, {}, 3), 1);
    EXPECT_EQ(out.returned, 9);
    EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Combinations in order: (0,0) skipped, (0, {1}), ({1,2}, 0), ({1,2}, {1}); three levels each.
    std::vector<std::pair<int, int>> counts;
    for (const Level& level : out.levels)
        counts.emplace_back(level_get_num_cells_of_type(level, LCT_monster), level_get_num_cells_of_type(level, LCT_food));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counts[i], std::make_pair(0, 1));
    for (int i = 3; i < 9; ++i) EXPECT_TRUE(counts[i].first == 1 || counts[i].first == 2);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(counts[i].second, 0);
    for (int i = 6; i < 9; ++i) EXPECT_EQ(counts[i].second, 1);
    // Sand amounts all 0 without sand ranges.
    for (const Level& level : out.levels) EXPECT_EQ(level_get_num_cells_of_type(level, LCT_sand), 0);
}

TEST(LevelBatch, RangesAreDealtEvenly) {
    const auto fixed = collect(config_of({{2, 2}}, {{0, 0}}, {{1, 1}}, {}, 4), 5);
    ASSERT_EQ(fixed.levels.size(), 4u);
    // A range whose min equals its max gives that amount to every level.
    for (const Level& level : fixed.levels) EXPECT_EQ(level_get_num_cells_of_type(level, LCT_monster), 2);

    const auto spread = collect(config_of({{1, 3}}, {{0, 0}}, {{1, 1}}, {}, 3), 6);
    std::vector<int> monsters;
    for (const Level& level : spread.levels) monsters.push_back(level_get_num_cells_of_type(level, LCT_monster));
    std::sort(monsters.begin(), monsters.end());
    // Over three variations, the range 1 to 3 yields each amount exactly once rather than three
    // random picks.
    EXPECT_EQ(monsters, (std::vector<int>{1, 2, 3}));
}

TEST(LevelBatch, SandRangesFillTheirShareOfTheBatch) {
    // 9 levels, two sand ranges: the first fills 5 places, the second 4; each level makes one fewer sand cell
    // than its amount.
    const auto out = collect(config_of({{1, 1}}, {{1, 1}}, {{0, 0}}, {{5, 5}, {9, 9}}, 9, 20, 24), 7);
    ASSERT_EQ(out.levels.size(), 9u);
    std::map<int, int> sand_counts;
    for (const Level& level : out.levels) ++sand_counts[level_get_num_cells_of_type(level, LCT_sand)];
    // Maps each sand-cell count to how many levels had it: five levels with 4 cells and four with
    // 8.
    EXPECT_EQ(sand_counts, (std::map<int, int>{{4, 5}, {8, 4}}));
}

TEST(LevelBatch, NoLevelWhenNothingToCombine) {
    // No levels come out with zero variations, with no monster or no human ranges, or when every
    // creature range is 0, so the only combination is the skipped one.
    for (const LevelGeneratorConfig& config :
         {config_of({{1, 1}}, {{1, 1}}, {{1, 1}}, {}, 0), config_of({}, {{1, 1}}, {{1, 1}}, {}, 3),
          config_of({{1, 1}}, {{1, 1}}, {}, {}, 3), config_of({{0, 0}}, {{0, 0}}, {{0, 0}}, {{3, 4}}, 3)}) {
        const auto out = collect(config, 1);
        EXPECT_EQ(out.returned, 0);
        EXPECT_TRUE(out.indices.empty());
    }
}

TEST(LevelBatch, SameSeedSameBatch) {
    const auto config = config_of({{0, 2}}, {{1, 2}}, {{0, 1}}, {{0, 6}}, 2, 10, 16);
    // Collecting twice with seed 77 must give the same cell rows level by level, and seed 78 must
    // change at least the first level.
    const auto a = collect(config, 77), b = collect(config, 77);
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < a.levels.size(); ++i) EXPECT_EQ(test::rows_of(a.levels[i]), test::rows_of(b.levels[i]));
    const auto c = collect(config, 78);
    EXPECT_NE(test::rows_of(a.levels[0]), test::rows_of(c.levels[0]));
}

TEST(LevelBatch, SizesStayWithinTheBounds) {
    LevelGeneratorConfig config = config_of({{1, 3}}, {{1, 2}}, {{0, 2}}, {{0, 10}}, 20);
    config.min_width = 9;
    config.max_width = 13;
    config.min_height = 5;
    config.max_height = 7;
    const auto out = collect(config, 3);
    ASSERT_EQ(out.levels.size(), 20u);
    std::vector<int> widths, heights;
    for (const Level& level : out.levels) {
        EXPECT_GE(level.width, 9);
        EXPECT_LE(level.width, 13);
        EXPECT_GE(level.height, 5);
        EXPECT_LE(level.height, 7);
        widths.push_back(level.width);
        heights.push_back(level.height);
    }
    // Widths must actually vary across the 20 levels, not only stay within 9 to 13.
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), *std::min_element(widths.begin(), widths.end()));
}

TEST(LevelBatch, LevelsConfigLayout) {
    // Entries are written with a four-space indent and " : " after the key, and backslashes in the
    // names are doubled as JSON escapes.
    EXPECT_EQ(levels_config_text({"levels_a\\level_1.txt", "levels_a\\level_2.txt"}),
              "{\n    \"levels\" : [\n        \"levels_a\\\\level_1.txt\",\n        \"levels_a\\\\level_2.txt\"\n"
              "    ]\n}");
    // An empty list closes on the same line.
    EXPECT_EQ(levels_config_text({}), "{\n    \"levels\" : []\n}");
    // Index 0 becomes level_1, joined to the folder name with a backslash.
    EXPECT_EQ(level_batch_relative_name("levels_a", 0), "levels_a\\level_1.txt");
}

std::string read_file(const std::filesystem::path& path) {
    // Binary mode keeps line endings as written, so files compare byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LevelBatchFilesTest : public TempRootsTest {
protected:
    void SetUp() override {
        TempRootsTest::SetUp();
        test::ensure_world_types();
    }
};

TEST_F(LevelBatchFilesTest, FilesMatchTheFixtureByteForByte) {
    // Monsters 1 to 2 make every combination non-zero, and the two human ranges give two
    // combinations, so two variations ask for four levels.
    const auto config = config_of({{1, 2}}, {{0, 1}}, {{0, 0}, {1, 1}}, {{0, 4}}, 2, 8, 12);
    Rng rng(20240611);
    const LevelBatchResult result = write_levels_batch(config, level_batch_default_root(), "levels_a", rng);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.summary(), "Level generation completed.");
    EXPECT_EQ(result.levels_asked, 4);
    ASSERT_EQ(result.written.size(), 4u);

    // level_batch_default_root resolves to the user/generated_levels folder of the temp root.
    const std::filesystem::path made = root_ / "user" / "generated_levels" / "levels_a";
    const std::filesystem::path expected = std::filesystem::path(QM_TEST_FIXTURES) / "world" / "levels_a";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(expected)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"level_1.txt", "level_2.txt", "level_3.txt", "level_4.txt",
                                               "levels_config.json"}));
    for (const auto& name : names) EXPECT_EQ(read_file(made / name), read_file(expected / name)) << name;
    std::size_t made_count = 0;
    // The made folder must hold exactly the fixture's five files and nothing more.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(made)) ++made_count;
    EXPECT_EQ(made_count, names.size());
}

TEST_F(LevelBatchFilesTest, FailedWritesAreReportedAndNotListed) {
    // A file stands where the sub-folder would have to be made.
    std::ofstream(root_ / "user" / "blocked") << "not a folder";
    const auto config = config_of({{1, 1}}, {{1, 1}}, {{0, 0}}, {}, 2, 8, 10);
    Rng rng(4);
    // The root passed ends with a slash, so the sub-folder path lands on the blocking file.
    const LevelBatchResult result = write_levels_batch(config, (root_ / "user").string() + "/", "blocked", rng);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.levels_asked, 2);
    EXPECT_TRUE(result.written.empty());
    // Failed levels are listed by their relative names, with a backslash after the folder.
    EXPECT_EQ(result.failed, (std::vector<std::string>{"blocked\\level_1.txt", "blocked\\level_2.txt"}));
    EXPECT_FALSE(result.levels_config_written);
    EXPECT_NE(result.summary().find("2 of 2 levels could not be generated or saved"), std::string::npos);
    EXPECT_NE(result.summary().find("levels_config.json\" could not be written"), std::string::npos);
}

TEST_F(LevelBatchFilesTest, LevelsThatCannotBeGeneratedAreLeftOut) {
    // A 3 x 3 level has no room for open ground inside its disc, so every attempt is rejected.
    const auto config = config_of({{1, 1}}, {{1, 1}}, {{0, 0}}, {}, 1, 3, 3);
    Rng rng(4);
    const LevelBatchResult result = write_levels_batch(config, level_batch_default_root(), "tiny", rng);
    EXPECT_EQ(result.levels_asked, 1);
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(result.failed, (std::vector<std::string>{"tiny\\level_1.txt"}));
    // The config list is still written, listing no levels, and no level file is left behind.
    EXPECT_TRUE(result.levels_config_written);
    EXPECT_FALSE(std::filesystem::exists(root_ / "user" / "generated_levels" / "tiny" / "level_1.txt"));
    EXPECT_EQ(read_file(root_ / "user" / "generated_levels" / "tiny" / "levels_config.json"),
              "{\n    \"levels\" : []\n}");
}

TEST(LevelGeneratorConfig, ReadsAndChecksTheConfiguration) {
    const auto parse = [](const std::string& text) {
        // Returns either the configuration or the message of the first failed check.
        return level_generator_config_from_value(engine::json_parse(text));
    };
    const std::string good =
        R"({"min_width": 10, "max_width": 20, "min_height": 8, "max_height": 12,
            "monster_amounts": [{"min": 0, "max": 2}], "food_amounts": [{"min": 1, "max": 1}],
            "human_amounts": [], "sand_amounts": [{"min": 0, "max": 30}], "num_variations": 3, "other": 1})";
    // Unknown keys such as "other" are ignored.
    const auto ok = parse(good);
    ASSERT_TRUE(std::holds_alternative<LevelGeneratorConfig>(ok));
    const auto& c = std::get<LevelGeneratorConfig>(ok);
    EXPECT_EQ(c.max_width, 20);
    EXPECT_EQ(c.sand_amounts[0].max, 30);
    EXPECT_EQ(c.num_variations, 3);

    // Checks run in field order and report only the first failure. A missing or non-whole
    // min_width is named before anything else, the 3 to 128 range is checked before min against
    // max, and a malformed monster range is reported before the missing food, human and sand
    // lists.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[1]", "The level generator configuration is not a JSON object."},
        {R"({"max_width": 20})", "\"min_width\" is missing."},
        {R"({"min_width": 2.5})", "\"min_width\" is not a whole number."},
        {R"({"min_width": "10"})", "\"min_width\" is not a number."},
        {R"({"min_width": 2, "max_width": 9})", "\"min_width\" must be from 3 to 128."},
        {R"({"min_width": 10, "max_width": 9, "min_height": 3, "max_height": 3})",
         "\"min_width\" is above \"max_width\"."},
        {R"({"min_width": 3, "max_width": 9, "min_height": 3, "max_height": 500})",
         "\"max_height\" must be from 3 to 128."},
        {R"({"min_width": 3, "max_width": 9, "min_height": 3, "max_height": 3, "monster_amounts": {}})",
         "\"monster_amounts\" is not an array of ranges."},
        {R"({"min_width": 3, "max_width": 9, "min_height": 3, "max_height": 3,
             "monster_amounts": [{"min": 0, "max": 1}, {"min": 3, "max": 2}]})",
         "\"monster_amounts[1]\" has \"min\" above \"max\"."},
        {R"({"min_width": 3, "max_width": 9, "min_height": 3, "max_height": 3,
             "monster_amounts": [{"max": 1}]})",
         "\"monster_amounts[0].min\" is missing."},
        {R"({"min_width": 3, "max_width": 9, "min_height": 3, "max_height": 3, "monster_amounts": [],
             "food_amounts": [], "human_amounts": [], "sand_amounts": []})",
         "\"num_variations\" is missing."},
    };
    for (const auto& [text, message] : bad) {
        const auto result = parse(text);
        // Each bad text must give a message, not a configuration.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << text;
        EXPECT_EQ(std::get<std::string>(result), message);
    }
}

}  // namespace
}  // namespace qm
