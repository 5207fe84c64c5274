// Base64 (the standard alphabet with "=" padding).
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string base64_encode(std::string_view bytes);
// Raises PlatformError for text that is not Base64 (a character outside the alphabet, padding inside the text,
// a length that cannot come from encoding). Missing padding at the end is accepted.
std::string base64_decode(std::string_view text);

}  // namespace engine
