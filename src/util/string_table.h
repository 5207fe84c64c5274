// Rows of cells rendered as plain text in aligned columns, for reports read in a fixed-width font.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

class StringTable {
public:
    // One alignment code (fa_left, fa_center, fa_right) per column.
    explicit StringTable(std::vector<engine::RValue> haligns = {});
    StringTable(std::initializer_list<engine::RValue> haligns);

    // Appends a row; cells left out stay "". More cells than columns is a caller's error: the first surplus
    // cell is stored, then the platform's index error is raised (the row stays appended).
    void add_row(const std::vector<engine::RValue>& cells);
    void add_row(std::initializer_list<engine::RValue> cells) { add_row(std::vector<engine::RValue>(cells)); }

    // The table as one text, one line per row: each cell padded to its column's widest cell plus
    // `column_spacing` (none for the last column). "" when there are no rows or no columns.
    std::string dump(double column_spacing, std::string_view pad_char = " ") const;

    std::vector<engine::RValue> haligns;
    std::size_t width = 0;
    std::vector<std::vector<engine::RValue>> rows;
    std::vector<double> max_len_per_col;
};

}  // namespace qm
