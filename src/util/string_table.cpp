/*
 * Keeps rows as vectors of RValue cells, each as wide as the alignment list. The widest cell of
 * each column is tracked as rows come in, so dump needs no second pass to measure. Widths are the
 * string lengths of each cell's text form, kept as doubles for string_pad.
 */
#include "util/string_table.h"

#include <fmt/format.h>

#include "engine/strings.h"
#include "util/text_helpers.h"

namespace qm {

StringTable::StringTable(std::vector<engine::RValue> haligns_)
    : haligns(std::move(haligns_)), width(haligns.size()), max_len_per_col(width, 0.0) {}

StringTable::StringTable(std::initializer_list<engine::RValue> haligns_)
    : StringTable(std::vector<engine::RValue>(haligns_)) {}

void StringTable::add_row(const std::vector<engine::RValue>& cells) {
    // The row is pre-filled with "", so a short row still has a cell for every column in dump.
    rows.emplace_back(width, engine::RValue(""));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto& row = rows.back();
        if (i >= width) {
            row.push_back(cells[i]);
            throw engine::PlatformError(
                fmt::format("index out of bounds request {} maximum size is {}", i, max_len_per_col.size()));
        }
        row[i] = cells[i];
        const double len = static_cast<double>(engine::string_length(cells[i].to_string()));
        if (len > max_len_per_col[i]) max_len_per_col[i] = len;
    }
}

std::string StringTable::dump(double column_spacing, std::string_view pad_char) const {
    const std::size_t columns = haligns.size();
    if (rows.empty() || columns == 0) return {};
    std::string out;
    out.reserve(1024);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        for (std::size_t c = 0; c < columns; ++c) {
            // Column widths 5 and 3 with spacing 2 pad the first column to 7 and the last to 3.
            const double spacing = (c + 1 < columns) ? column_spacing : 0.0;
            out += string_pad(row[c], max_len_per_col[c] + spacing, haligns[c], pad_char).to_string();
        }
        // Rows are joined with newlines, so the text ends without one.
        if (r + 1 < rows.size()) out += '\n';
    }
    return out;
}

}  // namespace qm
