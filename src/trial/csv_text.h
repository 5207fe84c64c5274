// The results CSV's text form. Every cell is followed by the separator (the last of a row too) and every row ends
// with one carriage return, no line feed. A string holding the separator, a double quote, a carriage return or a
// line feed is quoted (inner quotes doubled), so a row always stays one row. Numbers: whole values as integers,
// others with two decimals, "NaN", "inf", "-inf"; undefined as "undefined".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

// The text of one cell. A struct, an array or a method cannot be a cell: engine::PlatformError.
std::string csv_cell_text(const engine::RValue& cell, std::string_view separator = ";");
// The text of the rows, one after another.
std::string csv_text(const std::vector<std::vector<engine::RValue>>& rows, std::string_view separator = ";");

}  // namespace qm
