// Line comments in JSON configuration files.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The text with every "//" line comment removed: on each line, from the first "//" that stands outside a JSON
// string to the line's end. Strings are followed with their backslash escapes, so a "//" inside a string
// (a URL) stays, and a comment may itself hold quotes or "//". Line breaks, "\r" included, are kept.
std::string json_remove_comments(std::string_view text);

}  // namespace qm
