// Text put into a URL as one path segment.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Percent-encodes every byte other than ASCII letters, digits, "-", ".", "_" and "~" (upper-case hex digits), so
// the text stays a single path segment whatever it holds.
std::string url_encode_path_segment(std::string_view text);

}  // namespace qm
