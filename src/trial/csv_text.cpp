/*
 * Converts engine values to the results CSV's text: csv_text appends each cell's csv_cell_text and
 * separator, and csv_cell_text picks a form by the value's kind.
 */
#include "trial/csv_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace qm {

namespace {

std::string real_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Whole reals lose their decimals: 3.0 gives "3", 1e19 gives its twenty digits through the
    // fixed format, and 2.5 gives "2.50".
    if (std::floor(v) == v) {
        // Whole values beyond the 64-bit range are still written as their digits, not as an overflowed integer.
        if (std::fabs(v) < 9.2e18) return fmt::format("{}", static_cast<long long>(v));
        return fmt::format("{:.0f}", v);
    }
    return fmt::format("{:.2f}", v);
}

std::string string_text(const std::string& s, std::string_view separator) {
    // An empty separator is not searched for, since an empty pattern would be found in every
    // string.
    const bool quote = (!separator.empty() && s.find(separator) != std::string::npos) ||
                       s.find_first_of("\"\r\n") != std::string::npos;
    if (!quote) return s;
    std::string out = "\"";
    for (char ch : s) {
        // Inner quotes are doubled: a"b becomes "a""b".
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

}  // namespace

std::string csv_cell_text(const engine::RValue& cell, std::string_view separator) {
    switch (cell.kind()) {
        case engine::Kind::String: return string_text(cell.string_value(), separator);
        case engine::Kind::Real: return real_text(cell.real_value());
        case engine::Kind::Int64: return fmt::format("{}", cell.int64_value());
        case engine::Kind::Bool: return cell.bool_value() ? "1" : "0";
        case engine::Kind::Undefined: return "undefined";
        default:
            throw engine::PlatformError("A CSV cell cannot hold a value of type " + std::string(cell.type_name()) +
                                        ".");
    }
}

std::string csv_text(const std::vector<std::vector<engine::RValue>>& rows, std::string_view separator) {
    std::string out;
    out.reserve(1024);
    for (const auto& row : rows) {
        for (const auto& cell : row) {
            out += csv_cell_text(cell, separator);
            out += separator;
        }
        out += '\r';
    }
    return out;
}

}  // namespace qm
