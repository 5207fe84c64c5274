/*
 * Strips "//" line comments from JSON text line by line, following strings and their escapes so
 * that slashes inside a string are kept.
 */
#include "startup/json_comments.h"

namespace qm {

std::string json_remove_comments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t line_start = 0;
    // "<=" lets an empty text or one ending in "\n" still go through a last, empty line; the break
    // below ends the loop.
    while (line_start <= text.size()) {
        std::size_t line_end = text.find('\n', line_start);
        if (line_end == std::string_view::npos) line_end = text.size();
        const std::string_view line = text.substr(line_start, line_end - line_start);

        // JSON strings never span lines, so each line starts outside a string.
        bool in_string = false;
        std::size_t cut = line.size();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (in_string) {
                // Skipping the escaped character keeps "\"" from ending the string.
                if (c == '\\') ++i;  // the escaped character cannot end the string
                else if (c == '"') in_string = false;
            } else if (c == '"') {
                in_string = true;
            } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
                cut = i;
                break;
            }
        }
        out.append(line.substr(0, cut));
        // The last line gets no "\n" added, so the text ends as the input did.
        if (line_end == text.size()) break;
        out.push_back('\n');
        line_start = line_end + 1;
    }
    return out;
}

}  // namespace qm
