// Removes the text kit's inline markup from a text meant for a plain sink (console, log file, message box).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Everything from a single "[" to the next "]" is a tag and goes; a doubled "[[" stands for a literal "[". A tag
// left open at the end of the text is written back from its "[" on.
std::string utils_scribble_remove_tags(std::string_view text);

}  // namespace qm
