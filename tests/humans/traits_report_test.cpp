/*
 * Checks the text of the personality traits report and the weight tables it is built from.
 * report_configs makes every action weight its base times the energy level, and explore 6 times O
 * times the energy level. At energy level 1 with O 0.5 this gives weights 1, 4, 0, 2, 3, 0, 1, 2
 * and 3, a total of 16. Each probability is weight / 16: Approach Monster shows 4 / 16 = 25%. In
 * the expected text the lowest weight is tagged #FF5F5F and the highest #5FFF5F, with intermediate
 * weights on shades between them.
 */
#include "humans/traits_report.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "action_types_support.h"
#include "trial/trial_entities.h"

namespace qm {
namespace {

using test::types::ConfigsScope;
using test::types::constant;
using test::types::ensure_action_types;
using test::types::expr;
using test::types::ExprInputs;

// Action weights 1, 4, 0, 2, 3, 0, 1, 2, 3 (total 16) at energy level 1, each scaled by ENERGY_LEVEL so that
// any other level would show; the explore weight is 6 O. Give 1, take 3.
std::shared_ptr<GameConfigurations> report_configs() {
    auto c = std::make_shared<GameConfigurations>();
    const std::array<double, 8> bases = {1, 4, 0, 2, 3, 0, 1, 2};
    // These member pointers pair with bases by index. Explore is left out of this array and set on
    // its own below.
    ConfigExpression GameConfigurations::*fields[] = {
        &GameConfigurations::weight_approach_food, &GameConfigurations::weight_approach_monster,
        &GameConfigurations::weight_approach_human, &GameConfigurations::weight_avoid_monster,
        &GameConfigurations::weight_avoid_human, &GameConfigurations::weight_attack_monster,
        &GameConfigurations::weight_attack_human, &GameConfigurations::weight_exchange_with_human};
    for (std::size_t k = 0; k < bases.size(); ++k) {
        const double base = bases[k];
        (*c).*fields[k] = expr("w", [base](const ExprInputs& in) { return base * in.energy_level; });
    }
    // With O 0.5 and energy level 1 this yields the Explore weight of 3.
    c->weight_explore = expr("weight_explore", [](const ExprInputs& in) { return 6 * in.o * in.energy_level; });
    // Give is 1 at energy level 1 and Take is a constant 3, which gives the 25% and 75% of the
    // exchange table.
    c->exchange_give_weight = expr("give", [](const ExprInputs& in) { return in.energy_level; });
    c->exchange_take_weight = constant("take", 3);
    return c;
}

TEST(TraitsReport, ReportOfAFixedTraitsRecordByteForByte) {
    ensure_action_types();
    ConfigsScope scope(report_configs());
    const std::string expected =
        "Parameter         Value\n"
        "Openness          0.50 \n"
        "Conscientiousness 0    \n"
        "Extraversion      1    \n"
        "Agreeableness     0.25 \n"
        "Neuroticism       0.75 \n"
        "\n"
        "Action           Weight Probability        \n"
        "Approach Food      1.00 [#FFAF5F]  6.25%[/]\n"
        "Approach Monster   4.00 [#5FFF5F] 25.00%[/]\n"
        "Approach Human     0.00 [#FF5F5F]  0.00%[/]\n"
        "Avoid Monster      2.00 [#FFFF5F] 12.50%[/]\n"
        "Avoid Human        3.00 [#AFFF5F] 18.75%[/]\n"
        "Attack Monster     0.00 [#FF5F5F]  0.00%[/]\n"
        "Attack Human       1.00 [#FFAF5F]  6.25%[/]\n"
        "Exchange           2.00 [#FFFF5F] 12.50%[/]\n"
        "Explore            3.00 [#AFFF5F] 18.75%[/]\n"
        "TOTAL             16.00 100.00%            \n"
        "\n"
        "Exchange action Weight Probability        \n"
        "Give              1.00 [#FF5F5F] 25.00%[/]\n"
        "Take              3.00 [#5FFF5F] 75.00%[/]\n"
        "TOTAL             4.00 100.00%            ";
    // The values are printed in the order Openness, Conscientiousness, Extraversion,
    // Agreeableness, Neuroticism. Whole numbers print without decimals, others with two.
    const PersonalityTraits traits{0.5, 0, 1, 0.25, 0.75};
    EXPECT_EQ(personality_traits_print_data(traits), expected);
}

TEST(TraitsReport, TheTrialsReportIsThisOneOnceInstalled) {
    ensure_action_types();
    ConfigsScope scope(report_configs());
    // Once installed, trial_traits_report yields the same text as personality_traits_print_data
    // under the same configuration.
    install_traits_report();
    const PersonalityTraits traits{0.5, 0.5, 0.5, 0.5, 0.5};
    EXPECT_EQ(trial_traits_report(traits), personality_traits_print_data(traits));
    // Checks that the configured Approach Monster weight of 4 shows up in the report.
    EXPECT_NE(trial_traits_report(traits).find("Approach Monster   4.00 "), std::string::npos);
}

// The text of each cell in one row. rows.at throws when the row is missing.
std::vector<std::string> cells(const StringTable& table, std::size_t row) {
    std::vector<std::string> out;
    for (const engine::RValue& cell : table.rows.at(row)) out.push_back(cell.to_string());
    return out;
}

struct TableCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<double> weights;
    // Every row after the header: one row per name, then the TOTAL row.
    std::vector<std::vector<std::string>> rows;  // every row after the header
};

// Each share is weight / total. A total of zero, or one within 0.000005 of zero, gives every share
// 0%, yet TOTAL still reads 100.00%. Rows exist only for the given names, while TOTAL sums every
// weight: 2 / (2 + 6) = 25%.
TEST(TraitsReport, WeightTables) {
    const std::vector<TableCase> cases = {
        {"one and three", {"a", "b"}, {1, 3},
         {{"a", "  1.00", "[#FF5F5F] 25.00%[/]"}, {"b", "  3.00", "[#5FFF5F] 75.00%[/]"},
          {"TOTAL", "  4.00", "100.00%"}}},
        {"a total of zero gives every share 0", {"a", "b"}, {-1, 1},
         {{"a", " -1.00", "[#FF5F5F]  0.00%[/]"}, {"b", "  1.00", "[#5FFF5F]  0.00%[/]"},
          {"TOTAL", "  0.00", "100.00%"}}},
        {"a total within the tolerance of zero counts as zero", {"a", "b"}, {0.000002, 0.000003},
         {{"a", "  0.00", "[#FF5F5F]  0.00%[/]"}, {"b", "  0.00", "[#FF5F5F]  0.00%[/]"},
          {"TOTAL", "  0.00", "100.00%"}}},
        {"no weights", {}, {}, {{"TOTAL", "  0.00", "100.00%"}}},
        {"fewer names than weights: the total covers all", {"a"}, {2, 6},
         {{"a", "  2.00", "[#FF5F5F] 25.00%[/]"}, {"TOTAL", "  8.00", "100.00%"}}},
        {"equal weights sit at the red end", {"a", "b"}, {2, 2},
         {{"a", "  2.00", "[#FF5F5F] 50.00%[/]"}, {"b", "  2.00", "[#FF5F5F] 50.00%[/]"},
          {"TOTAL", "  4.00", "100.00%"}}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StringTable table = make_sampler_string_table("Title", c.names, c.weights);
        // The header row comes first, so the table has one row more than the expected rows.
        ASSERT_EQ(table.rows.size(), c.rows.size() + 1);
        EXPECT_EQ(cells(table, 0), (std::vector<std::string>{"Title", "Weight", "Probability"}));
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(cells(table, r + 1), c.rows[r]) << "row " << r + 1;
    }
}

}  // namespace
}  // namespace qm
