/*
 * Tests qm::foreach over records, arrays and numbered data-structure handles, and tests
 * qm::ask_number. walk gathers the three values handed to each callback as strings, so the order
 * and content of the calls can be compared as a whole. The fixture installs scripted dialogs so
 * that reports and prompts can be inspected and answered, and it destroys every data structure
 * afterwards so handles do not leak between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialogs.h"
#include "engine/ds_registry.h"
#include "util/foreach.h"
#include "util/platform_names.h"

namespace {

using engine::RValue;

struct Call {
    std::string a, b, c;
    bool operator==(const Call&) const = default;
};

// The type defaults to undefined, which is enough for records and arrays.
std::vector<Call> walk(const RValue& container, const RValue& type = {}) {
    std::vector<Call> calls;
    qm::foreach(
        container,
        [&](const RValue& a, const RValue& b, const RValue& c) {
            calls.push_back({a.to_string(), b.to_string(), c.to_string()});
        },
        type);
    return calls;
}

class Foreach : public ::testing::Test {
protected:
    void SetUp() override { engine::set_dialogs(&dialogs_); }
    void TearDown() override {
        engine::set_dialogs(nullptr);
        engine::ds_destroy_all();
    }
    engine::ScriptedDialogs dialogs_;
};

TEST_F(Foreach, WalksEveryKindInItsOrder) {
    RValue record = RValue::record();
    record.struct_value().set("x", RValue(1));
    record.struct_value().set("y", RValue("b"));
    // A record yields value, position and key, in the order the keys were set.
    EXPECT_EQ(walk(record), (std::vector<Call>{{"1", "0", "x"}, {"b", "1", "y"}}));
    EXPECT_EQ(walk(RValue::array({RValue(5), RValue(6)})),
              (std::vector<Call>{{"5", "0", "undefined"}, {"6", "1", "undefined"}}));

    const int list = engine::ds_list_create();
    engine::ds_list_add(list, RValue("l"));
    // A list handle is walked only when the call passes a type code.
    EXPECT_EQ(walk(RValue(list), RValue(2)), (std::vector<Call>{{"l", "0", "undefined"}}));

    const int map = engine::ds_map_create();
    engine::ds_map_set(map, RValue("k"), RValue(9));
    engine::ds_map_set(map, RValue(3), RValue("v"));
    // Map keys come out as strings, here in insertion order.
    EXPECT_EQ(walk(RValue(map), RValue(1)), (std::vector<Call>{{"9", "0", "k"}, {"v", "1", "3"}}));

    // A grid 2 wide and 3 high gives 6 cells in row order, x varying fastest, so the cell set at
    // (1, 2) is the sixth call.
    const int grid = engine::ds_grid_create(2, 3);
    engine::ds_grid(grid).set(1, 2, RValue(7));
    const auto cells = walk(RValue(grid), RValue(5));
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1], (Call{"0", "1", "0"}));
    EXPECT_EQ(cells[2], (Call{"0", "0", "1"}));
    EXPECT_EQ(cells[5], (Call{"7", "1", "2"}));
}

TEST_F(Foreach, EmptyContainersCallNothingAndAddedItemsAreNotVisited) {
    EXPECT_TRUE(walk(RValue::record()).empty());
    EXPECT_TRUE(walk(RValue::array()).empty());
    EXPECT_TRUE(walk(RValue(engine::ds_map_create()), RValue(1)).empty());
    // A grid of width zero has no cells and calls nothing.
    EXPECT_TRUE(walk(RValue(engine::ds_grid_create(0, 3)), RValue(5)).empty());
    const RValue grows = RValue::array({RValue(1)});
    int calls = 0;
    // The element appended inside the callback is never visited, so the call count stays at 1.
    qm::foreach(grows, [&](const RValue&, const RValue&, const RValue&) {
        ++calls;
        grows.array_value().push_back(RValue(2));
    });
    EXPECT_EQ(calls, 1);
    // None of the walks above opened a dialog.
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(Foreach, AHandleWithoutItsTypeCodeIsReported) {
    const int list = engine::ds_list_create();
    engine::ds_list_add(list, RValue(1));
    EXPECT_TRUE(walk(RValue(list)).empty());
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    // A bare number with no type is shown as an error with this exact text, and no callback runs.
    EXPECT_EQ(dialogs_.shown()[0].text, "Cannot iterate over datatype \"number\"\n ");
}

TEST_F(Foreach, AskNumberAsksAgainUntilANumberOrNothing) {
    // "abc" is not a number, so the question is asked a second time and "12" ends it.
    dialogs_.answer_text("abc");
    dialogs_.answer_text("12");
    EXPECT_EQ(qm::ask_number("Seed?", RValue(5)), 12);
    EXPECT_EQ(dialogs_.shown().size(), 2u);
    // An empty answer gives no value instead of asking again.
    dialogs_.answer_text("");
    EXPECT_FALSE(qm::ask_number("Seed?", RValue(5)).has_value());
}

// Without anyone to answer, a preset that reads as no number would be offered forever; it ends as no answer.
TEST_F(Foreach, AskNumberEndsWhenThePresetItselfIsNoNumber) {
    engine::set_dialogs(nullptr);  // the non-interactive dialogs answer the preset at once
    EXPECT_FALSE(qm::ask_number("Seed?", RValue()).has_value());
    EXPECT_EQ(qm::ask_number("Seed?", RValue(42)), 42);
}

}  // namespace
