/*
 * Tests the record formats of TrialData: the CSV header and value lines, which separate cells with
 * ';' and end rows with '\r', the text of each kind of cell, the JSON text, and the value helpers
 * for dotted lookup, the 2-D array of rows and the case conversion. sample() fills one record so
 * every column kind appears.
 */
#include "trial/trial_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "trial/csv_text.h"

namespace qm {
namespace {

// Columns are the dotted field paths in alphabetical order, each followed by ';', with the row
// closed by '\r'.
const char* const kHeader =
    "config_version;game_version;level_info.filename;level_info.num_food;level_info.num_humans;"
    "level_info.num_humans_0;level_info.num_humans_1;level_info.num_humans_2;level_info.num_humans_3;"
    "level_info.num_humans_4;level_info.num_humans_5;level_info.num_humans_6;level_info.num_humans_7;"
    "level_info.num_humans_8;level_info.num_humans_9;level_info.num_humans_h;level_info.num_monsters;"
    "level_info.num_sand;level_info.play_order;result.energy_remaining;result.num_food_remaining;"
    "result.num_humans_remaining;result.num_monsters_remaining;result.time_left;result.trial_score;result.type;"
    "seed;traits.agreeableness;traits.conscientiousness;traits.extraversion;traits.neuroticism;traits.openness;"
    "user_id;\r";

TrialData sample() {
    TrialData d;
    d.user_id = "";
    // Contains the separator, so its CSV cell must be quoted.
    d.config_version = "v;2";
    d.game_version = "1.0.0.0";
    // The largest 32-bit seed, which must print as a whole number.
    d.seed = 4294967295.0;
    // As the CSV below shows: play order 3, 2 monsters, 5 food, 4 humans, 1 "h" human, ten
    // per-type counts and 7 sand.
    d.level_info = TrialLevelInfo("levels/a.txt", 3, 2, 5, 4, 1, {1, 0, 0, 2, 0, 0, 0, 0, 0, 0}, 7);
    // In the record's order openness, conscientiousness, extraversion, agreeableness and
    // neuroticism; the CSV lists them alphabetically instead.
    d.traits = {0.5, 0.25, 1, 0, 2.0 / 3.0};
    d.result = {TRES_SURVIVED, 0, 1, 3, 2, 2.5, 12};
    return d;
}

TEST(TrialDataCsv, HeaderIsTheThirtyThreeSortedColumnsByteForByte) {
    EXPECT_EQ(trial_data_get_flattened_names().size(), 33u);
    EXPECT_EQ(trial_data_as_csv_headers(), kHeader);
    // Both calls return the same object, so the name list is built once and shared.
    EXPECT_EQ(&trial_data_get_flattened_names(), &trial_data_get_flattened_names());
}

TEST(TrialDataCsv, ValueLineFormatsEachCellKind) {
    // Whole numbers print bare, others with two decimals (2/3 as 0.67), and the empty user id
    // leaves an empty last cell before the row end.
    EXPECT_EQ(trial_data_as_csv(sample()),
              "\"v;2\";1.0.0.0;levels/a.txt;5;4;1;0;0;2;0;0;0;0;0;0;1;2;7;3;2.50;3;2;1;0;12;survived;"
              "4294967295;0;0.25;1;0.67;0.50;;\r");
}

TEST(TrialDataCsv, UndefinedFieldsAndQuotingRules) {
    TrialData d = sample();
    d.config_version.reset();
    d.user_id = "say \"hi\", then\r\nleave";
    const std::string line = trial_data_as_csv(d);
    EXPECT_EQ(line.rfind("undefined;1.0.0.0;", 0), 0u);
    // Quotes doubled; a carriage return or line feed quotes the cell so the row stays one row.
    EXPECT_EQ(line.substr(line.size() - 27), "\"say \"\"hi\"\", then\r\nleave\";\r");
    // A comma or space alone does not quote a cell.
    EXPECT_EQ(csv_cell_text(engine::RValue("a, b c")), "a, b c");
}

TEST(TrialDataCsv, NumberCells) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{3, "3"},         {0.5, "0.50"},        {2.0 / 3.0, "0.67"}, {-1.005, "-1.00"},
                 {1e19, "10000000000000000000"},         {std::nan(""), "NaN"},
                 {std::numeric_limits<double>::infinity(), "inf"},
                 {-std::numeric_limits<double>::infinity(), "-inf"}};
    for (const Case& c : cases) EXPECT_EQ(csv_cell_text(engine::RValue(c.value)), c.text) << c.value;
    EXPECT_EQ(csv_cell_text(engine::RValue::int64(-12)), "-12");
    EXPECT_EQ(csv_cell_text(engine::RValue()), "undefined");
    // An array cannot be a cell, so it throws.
    EXPECT_THROW(csv_cell_text(engine::RValue::array()), engine::PlatformError);
    // An empty row still ends with '\r'.
    EXPECT_EQ(csv_text({{engine::RValue("a"), engine::RValue(1)}, {}}), "a;1;\r\r");
}

TEST(TrialDataJson, NestedObjectsWholeNumbersWithAPointAndNullForUndefined) {
    TrialData d = sample();
    d.config_version.reset();
    d.level_info.num_monsters = 3;
    const std::string json = trial_data_as_json(d);
    // JSON keeps field order, writes whole numbers with ".0" and writes an unset field as null.
    EXPECT_EQ(json.rfind("{ \"user_id\": \"\", \"config_version\": null, \"game_version\": \"1.0.0.0\", "
                         "\"seed\": 4294967295.0, \"level_info\": { \"filename\": \"levels/a.txt\", "
                         "\"play_order\": 3.0, \"num_monsters\": 3.0, ",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("\"num_humans_9\": 0.0, \"num_sand\": 7.0 }"), std::string::npos) << json;
    EXPECT_NE(json.find("\"result\": { \"type\": \"survived\", \"time_left\": 0.0, "), std::string::npos) << json;
    EXPECT_EQ(json.substr(json.size() - 3), "} }");
}

TEST(TrialDataRecords, DottedPathsAndHelpers) {
    const engine::RValue v = trial_data_to_value(sample());
    // Lookup follows dotted paths through nested values; a missing name at any level gives
    // undefined.
    EXPECT_EQ(_struct_get_value_recursively(v, "seed").to_real(), 4294967295.0);
    EXPECT_EQ(_struct_get_value_recursively(v, "level_info.num_humans_3").to_real(), 2);
    EXPECT_TRUE(_struct_get_value_recursively(v, "level_info.nothing").is_undefined());
    EXPECT_TRUE(_struct_get_value_recursively(v, "nothing").is_undefined());
    // No records give no rows; two records give a header row plus two value rows.
    EXPECT_TRUE(_trial_datas_as_2d_array({}).empty());
    const auto rows = _trial_datas_as_2d_array({v, v});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].to_string(), "user_id");  // field order, not sorted
    EXPECT_EQ(rows[0].size(), 33u);
    EXPECT_EQ(_snake_to_camel_case("num_humans_h"), "numHumansH");
    // Repeated and trailing underscores are dropped.
    EXPECT_EQ(_snake_to_camel_case("a__b_"), "aB");
    // The per-type human counts must number ten; a list of three throws.
    EXPECT_THROW(TrialLevelInfo("x", 1, 0, 0, 0, 0, {1, 2, 3}, 0), engine::PlatformError);
}

}  // namespace
}  // namespace qm
