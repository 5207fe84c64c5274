/*
 * Reformats JSON-like text in one byte walk that only tracks whether it is inside a string
 * literal. Compaction copies literals unchanged and drops the four white-space bytes everywhere
 * else. Beautifying first compacts, then adds newlines and indentation around brackets and commas,
 * and spaces around colons. A depth counter is shared with its indentation helper. Both walks use
 * LiteralState: the caller arms it on an opening quote, then feeds it every later byte until a
 * closing quote ends the literal.
 */
#include "util/json_text.h"

#include <cmath>

namespace qm {

namespace {

bool is_white(char c) { return c == '\n' || c == '\r' || c == '\t' || c == ' '; }

// Tracks whether the walk is inside a string literal; a backslash escapes the byte after it. Bytes of a
// multi-byte character never look like a quote or a backslash, so walking bytes matches walking characters.
struct LiteralState {
    bool inside = false;
    bool escaped = false;

    // Feeds a byte met inside a literal; returns whether it ended the literal.
    bool feed(char c) {
        // An escaped byte is consumed with no effect. In "a\\" the second backslash is escaped, so
        // the quote after it closes the literal, while \" keeps the literal open.
        if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"') {
            inside = false;
            return true;
        }
        return false;
    }
};

}  // namespace

std::string string_json_uglify(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    LiteralState literal;
    for (const char c : json) {
        if (literal.inside) {
            out += c;
            literal.feed(c);
        } else if (c == '"') {
            out += c;
            literal.inside = true;
        } else if (!is_white(c)) {
            out += c;
        }
    }
    return out;
}

std::string string_json_beautify(std::string_view json) {
    static const StringJsonBeautifyOptions default_options;
    return string_json_beautify(json, default_options);
}

std::string string_json_beautify(std::string_view json, const StringJsonBeautifyOptions& options) {
    // Compacting first keeps source white space from adding to the inserted layout: "{ \"a\" : 1
    // }" becomes "{\"a\":1}" before any newline is added.
    const std::string text = string_json_uglify(json);
    std::string out;
    out.reserve(text.size() * 2);
    // Depth is a double so a fractional indent is multiplied before truncation: indent 2.5 at
    // depth 3 gives trunc(7.5) = 7 spaces. Unbalanced closers can make it negative, and then no
    // spaces are written.
    double depth = 0;
    const auto indentation = [&] {
        const double spaces = std::trunc(depth * options.indent);
        if (spaces > 0) out.append(static_cast<std::size_t>(spaces), ' ');
    };
    LiteralState literal;
    const std::size_t len = text.size();
    for (std::size_t i = 0; i < len; ++i) {
        const char c = text[i];
        if (literal.inside) {
            out += c;
            literal.feed(c);
            continue;
        }
        switch (c) {
            case '{':
            case '[':
                out += c;
                out += options.newline_char;
                depth += 1;
                indentation();
                break;
            case '}':
            case ']':
                // The newline and the lower indentation come before the closing bracket. "{}"
                // traces to "{", newline, four spaces at depth 1, newline, then "}" at depth 0.
                out += options.newline_char;
                depth -= 1;
                indentation();
                out += c;
                break;
            case ',':
                out += c;
                out += options.newline_char;
                indentation();
                break;
            case '"':
                out += c;
                literal.inside = true;
                break;
            case ':':
                if (options.space_before_colon) out += ' ';
                out += ':';
                // The space after a colon is only added when another byte follows; a colon at the
                // end of the text gets none.
                if (options.space_after_colon && i + 1 < len) {
                    const char next = text[i + 1];
                    const bool skip = (next == '[' && options.newline_before_array) ||
                                      (next == '{' && options.newline_before_object);
                    if (!skip) out += ' ';
                }
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

}  // namespace qm
