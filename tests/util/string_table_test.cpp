/*
 * Checks how a table lays out its rows as text. Each column is padded to its widest cell by that
 * column's alignment, and the dump's spacing is put on the side where the padding goes. A row with
 * more cells than columns raises an error but is still stored.
 */
#include <gtest/gtest.h>

#include "util/string_table.h"

namespace {

using engine::RValue;

TEST(StringTable, EmptyTablesDumpAsEmptyText) {
    qm::StringTable no_rows{0, 0};
    EXPECT_EQ(no_rows.dump(1, " "), "");
    qm::StringTable no_columns;
    no_columns.add_row(std::vector<RValue>{});
    EXPECT_EQ(no_columns.dump(1, " "), "");
}

TEST(StringTable, LeftAlignedColumnsPadEveryCellIncludingTheLast) {
    qm::StringTable table{0, 0};
    table.add_row({"a", "bb"});
    table.add_row({"ccc", "d"});
    // "a" is padded to the width 3 of "ccc" plus one space of spacing; the last column gets no
    // spacing after it, but "d" is still padded to the width 2 of "bb".
    EXPECT_EQ(table.dump(1, " "), "a   bb\nccc d ");
    EXPECT_EQ(table.dump(1, " "), table.dump(1, " "));
    table.add_row({"x", "longer"});
    EXPECT_EQ(table.dump(1, " "), "a   bb    \nccc d     \nx   longer");
}

TEST(StringTable, SpacingLandsWhereTheAlignmentPads) {
    qm::StringTable table{2, 0};
    table.add_row({"abc", "y"});
    table.add_row({"x", "z"});
    EXPECT_EQ(table.dump(2, "."), "..abcy\n....xz");
    qm::StringTable short_row{0, 1, 2};
    short_row.add_row({"aa", "bbb", "cc"});
    short_row.add_row({RValue(1)});
    // The one-cell row is filled with blanks to the full nine-character width of the first row.
    EXPECT_EQ(short_row.dump(1, " "), "aa  bbbcc\n1        ");
}

TEST(StringTable, SurplusCellRaisesTheIndexErrorAndKeepsTheRow) {
    qm::StringTable table{0};
    EXPECT_THROW(table.add_row({"a", "b"}), engine::PlatformError);
    EXPECT_EQ(table.rows.size(), 1u);
}

}  // namespace
