// Reformats JSON text without parsing it: compaction drops white space between tokens, beautifying lays the text
// out with line breaks and indentation. Only string literals are understood; any text is accepted.
#pragma once

#include <string>
#include <string_view>

namespace qm {

struct StringJsonBeautifyOptions {
    double indent = 4;                    // spaces per level of nesting (cut toward zero per line)
    bool space_before_colon = false;
    bool space_after_colon = true;
    bool newline_before_object = false;   // no space after a ":" directly followed by "{"
    bool newline_before_array = false;    // no space after a ":" directly followed by "["
    std::string newline_char = "\n";
};

std::string string_json_uglify(std::string_view json);
// Without options, the shared default options are used.
std::string string_json_beautify(std::string_view json);
std::string string_json_beautify(std::string_view json, const StringJsonBeautifyOptions& options);

}  // namespace qm
