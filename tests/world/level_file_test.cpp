/*
 * Checks reading, writing and counting of levels stored as text files, one character per cell.
 * Each test uses put to write its input bytes into the user area under TempRootsTest's temporary
 * root. It then loads the bytes back by the same relative name with level_load_from_file and
 * compares the rows or cell types, while read_back returns the exact bytes a write produced. Line
 * endings, a leading signature, short rows, unknown characters and missing files are covered,
 * along with the warnings and errors they send to the startup report. The last test checks the
 * cell-type registry's order and its lookups.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../engine/temp_roots.h"
#include "startup/startup_services.h"
#include "world/level.h"
#include "world/level_cell_type.h"
#include "world_support.h"

namespace qm {
namespace {

using test::rows_of;

class LevelFileTest : public TempRootsTest {
protected:
    void SetUp() override {
        TempRootsTest::SetUp();
        test::ensure_world_types();
    }
    // Writes raw bytes into the user area and returns the relative name.
    std::string put(const std::string& name, const std::string& bytes) {
        const auto path = root_ / "user" / name;
        // Creates the parent folders first, so nested names such as levels/case.txt can be
        // written.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the bytes exactly, so carriage returns and the signature reach the
        // loader unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return name;
    }
    std::string read_back(const std::string& name) {
        std::ifstream in(root_ / "user" / name, std::ios::binary);
        // Reads the whole file in binary mode, so line endings can be compared byte for byte.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LevelFileTest, ReadsRowsWithTheLineRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;
    };
    // Short rows are padded with blanks to the level's width ("xx" becomes "xx   "). A final line
    // feed adds no row, but an empty line before it does, and text after a lone carriage return is
    // dropped up to the next line feed.
    const std::vector<Case> cases = {
        {"example of short rows", "xxxxx\nxp fx\nxx\n", {"xxxxx", "xp fx", "xx   "}},
        {"no final line feed", "xxxxx\nxp fx\nxx", {"xxxxx", "xp fx", "xx   "}},
        {"signature skipped", "\xEF\xBB\xBFpx\nxx\n", {"px", "xx"}},
        {"carriage return and line feed", "xr\r\nsm\r\n", {"xr", "sm"}},
        {"two line feeds at the end add an empty row", "xx\n\n", {"xx", "  "}},
        {"lone carriage return loses the rest of its line", "xm\rfh\nsx", {"xm", "sx"}},
        {"empty last lines pad", "xxx\nx\n\n", {"xxx", "x  ", "   "}},
        {"leading blanks are cells", " p\n", {" p"}},
        {"every character kind", " xrh0123456789pmfs\n", {" xrh0123456789pmfs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto level = level_load_from_file(put("levels/case.txt", c.bytes));
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(rows_of(*level), c.rows);
        // Height is the row count, and width is the length of the first expected row, which every
        // padded row shares.
        EXPECT_EQ(level->height, static_cast<int>(c.rows.size()));
        EXPECT_EQ(level->width, c.rows.empty() ? 0 : static_cast<int>(c.rows[0].size()));
        // Every loaded cell knows its own column and row.
        for (int cy = 0; cy < level->height; ++cy)
            for (int cx = 0; cx < level->width; ++cx) {
                EXPECT_EQ(level->cells[cy][cx].cx, cx);
                EXPECT_EQ(level->cells[cy][cx].cy, cy);
            }
    }
}

// Each line is split into characters in one pass: a line of 400,000 cells loads in a moment, multi-byte
// characters and malformed bytes still one cell each.
TEST_F(LevelFileTest, ALongLineLoadsInLinearTime) {
    constexpr int kCells = 400000;
    std::string line;
    // The pattern repeats x, s, blank, blank, so a quarter of the cells are sand. Putting p at
    // index 1 replaces the first s, leaving 100000 - 1 = 99999 sand cells and one player.
    for (int i = 0; i < kCells; ++i) line += i % 4 == 0 ? 'x' : i % 4 == 1 ? 's' : ' ';
    line[1] = 'p';
    const auto start = std::chrono::steady_clock::now();
    const auto level = level_load_from_file(put("levels/long.txt", line + "\nxx\n"));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    ASSERT_TRUE(level.has_value());
    // The second row "xx" is padded to the full 400000 width.
    EXPECT_EQ(level->width, kCells);
    EXPECT_EQ(level->height, 2);
    EXPECT_EQ(level_get_num_cells_of_type(*level, LCT_player), 1);
    EXPECT_EQ(level_get_num_cells_of_type(*level, LCT_sand), kCells / 4 - 1);

    std::vector<std::string> warnings;
    // The literal is split so the p is not taken into the hex escape before it. The two-byte
    // sequence and the single byte after it each become one blank cell with one warning.
    const Level mixed = level_from_lines({"x\xC3\xA9\xFF" "p"}, std::string("m"), warnings);
    EXPECT_EQ(rows_of(mixed), (std::vector<std::string>{"x  p"}));
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(LevelFileTest, EmptyFileGivesAnEmptyLevelNamedByItsStem) {
    // An empty file still gives a 0 x 0 level. Its name is the file name without folder or
    // extension, and a name with no extension is kept whole.
    const auto level = level_load_from_file(put("levels/level_3.txt", ""));
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->width, 0);
    EXPECT_EQ(level->height, 0);
    EXPECT_TRUE(level->cells.empty());
    EXPECT_EQ(level->name, "level_3");
    EXPECT_EQ(level_load_from_file(put("level_4", "x"))->name, "level_4");
}

TEST_F(LevelFileTest, MissingFileGivesNothing) {
    // A missing file gives no level rather than an empty one.
    EXPECT_FALSE(level_load_from_file("levels/does_not_exist.txt").has_value());
}

TEST_F(LevelFileTest, UnknownCharactersBecomeEmptyCellsWithOneWarningEach) {
    std::vector<std::string> warnings;
    // Each unknown character, whether a tab, an upper-case letter or a two-byte sequence, becomes
    // a blank cell and adds one warning, in reading order across the rows.
    const Level level = level_from_lines({"p\tR", "\xC3\xA9x", "RR"}, std::string("w"), warnings);
    EXPECT_EQ(rows_of(level), (std::vector<std::string>{"p  ", " x ", "   "}));
    EXPECT_EQ(level.width, 3);  // the two-byte character is one cell
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Failed to parse level cell from string \"\t\".",
                            "Failed to parse level cell from string \"R\".",
                            "Failed to parse level cell from string \"\xC3\xA9\".",
                            "Failed to parse level cell from string \"R\".",
                            "Failed to parse level cell from string \"R\".",
                        }));
    // Loading a file logs the same warnings, and the missing file an error that names it.
    StartupReportCapture capture;
    // The file "pR\n\t\n" yields exactly two warnings. The missing file is reported as an error
    // using the name as passed and does not count as a warning.
    ASSERT_TRUE(level_load_from_file(put("bad.txt", "pR\n\t\n")).has_value());
    EXPECT_FALSE(level_load_from_file("nowhere.txt").has_value());
    using Level_ = StartupReportCapture::Line::Level;
    EXPECT_EQ(capture.count(Level_::Warning), 2u);
    EXPECT_TRUE(capture.has(Level_::Warning, "Failed to parse level cell from string \"R\"."));
    EXPECT_TRUE(capture.has(Level_::Warning, "Failed to parse level cell from string \"\t\"."));
    EXPECT_TRUE(capture.has(Level_::Error, "Failed to read level from file \"nowhere.txt\"."));
    // Padding of short rows never warns.
    warnings.clear();
    level_from_lines({"xxx", "x", ""}, std::string("p"), warnings);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LevelFileTest, RoundTripKeepsEveryCell) {
    // Carriage-return line ends and a trailing empty line: four rows of width 18.
    const std::string original = "xxxxxxxxxxxxxxxxxx\r\nx xrh0123456789pm\r\nxfs\r\n\r\n";
    const auto first = level_load_from_file(put("a/original.txt", original));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(level_write_to_file(*first, "b/copy.txt"));
    // The writer uses plain line feeds and pads every row to the full width with blanks. Each row,
    // the last included, ends with a line feed.
    EXPECT_EQ(read_back("b/copy.txt"),
              "xxxxxxxxxxxxxxxxxx\nx xrh0123456789pm \nxfs               \n                  \n");
    const auto second = level_load_from_file("b/copy.txt");
    ASSERT_TRUE(second.has_value());
    // The copy takes its name from its own file stem, not from the level it was written from.
    EXPECT_EQ(second->name, "copy");
    ASSERT_EQ(second->height, first->height);
    ASSERT_EQ(second->width, first->width);
    for (int cy = 0; cy < first->height; ++cy)
        for (int cx = 0; cx < first->width; ++cx)
            EXPECT_EQ(second->cells[cy][cx].type, first->cells[cy][cx].type) << cx << "," << cy;
}

TEST_F(LevelFileTest, WritesEmptyShapesExactly) {
    // A level with no rows writes an empty file, while two empty rows write one line feed each.
    ASSERT_TRUE(level_write_to_file(Level(std::string("a"), {}), "zero.txt"));
    EXPECT_EQ(read_back("zero.txt"), "");
    ASSERT_TRUE(level_write_to_file(Level(std::string("b"), {{}, {}}), "two.txt"));
    EXPECT_EQ(read_back("two.txt"), "\n\n");
}

TEST_F(LevelFileTest, WriteThatCannotBeDoneReturnsFalse) {
    // A plain file named blocker sits where the writer would need a folder, so the write must
    // return false.
    put("blocker", "a file where a folder would have to be");
    EXPECT_FALSE(level_write_to_file(test::level_of({"xpx"}), "blocker/level.txt"));
}

TEST_F(LevelFileTest, ConstructorPadsShortRowsAtTheirOwnColumns) {
    std::vector<std::vector<LevelCell>> cells(2);
    cells[0] = {LevelCell(0, 0, LCT_hole), LevelCell(1, 0, LCT_hole), LevelCell(2, 0, LCT_hole)};
    cells[1] = {LevelCell(0, 1, LCT_player)};
    // The constructor pads the short second row to width 3. The added cell carries column 2, row 1
    // and the empty type.
    const Level level(std::string("n"), std::move(cells));
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    ASSERT_EQ(level.cells[1].size(), 3u);
    EXPECT_EQ(level.cells[1][2].cx, 2);
    EXPECT_EQ(level.cells[1][2].cy, 1);
    EXPECT_EQ(level.cells[1][2].type, LCT_empty);
}

TEST_F(LevelFileTest, CountsCellsByType) {
    // There are three monsters in all, two on row 0 and one on row 1, and the typed human "1"
    // appears twice.
    const Level level = test::level_of({"xmmx", "fm1h", "1  p"});
    EXPECT_EQ(level_get_num_cells_of_type(level, LCT_monster), 3);
    EXPECT_EQ(level_get_num_cells_of_type(level, LCT_sand), 0);
    EXPECT_EQ(level_get_num_cells_of_type(level, all_typed_human_ai_level_cell_types[1]), 2);
    // A type listed twice is counted twice, giving 3 + 3 = 6, and an empty list counts nothing.
    EXPECT_EQ(level_get_num_cells_of_types(level, {LCT_monster, LCT_monster}), 6);
    // One food, one random human and one player make 3.
    EXPECT_EQ(level_get_num_cells_of_types(level, {LCT_food, LCT_human_random, LCT_player}), 3);
    EXPECT_EQ(level_get_num_cells_of_types(level, {}), 0);
}

TEST(LevelCellTypes, EighteenTypesInRegistrationOrder) {
    test::ensure_world_types();
    std::string characters;
    std::string blocking;
    // allLevelCellTypes keeps registration order: 18 types, of which only hole and rock block
    // movement.
    for (const LevelCellType* type : allLevelCellTypes) {
        characters += type->character;
        if (!type->is_traversable) blocking += type->character;
    }
    EXPECT_EQ(characters, " xrh0123456789pmfs");
    EXPECT_EQ(blocking, "xr");
    EXPECT_EQ(levelCellTypesByChar.size(), 18u);
    for (const LevelCellType* type : allLevelCellTypes) EXPECT_EQ(level_cell_type_by_char(type->character), type);
    // Lookup uses the exact character string: case matters, and a string of two characters finds
    // nothing.
    for (const char* other : {"X", "R", "\t", "", "pp", "a"}) EXPECT_EQ(level_cell_type_by_char(other), nullptr);
    // The typed human table is indexed by digit, so index 3 holds the type for "3".
    EXPECT_EQ(all_typed_human_ai_level_cell_types[3]->character, "3");
    // The named constants map to these characters in this order.
    const std::vector<const LevelCellType*> named = {LCT_empty, LCT_hole, LCT_rock, LCT_human_random,
                                                     LCT_player, LCT_monster, LCT_food, LCT_sand};
    std::string named_chars;
    for (const LevelCellType* type : named) named_chars += type->character;
    EXPECT_EQ(named_chars, " xrhpmfs");
}

}  // namespace
}  // namespace qm
