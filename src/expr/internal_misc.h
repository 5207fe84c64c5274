// The compiler's own small array and string helpers, and the call of a function value with an array of
// arguments (at most 15 are passed).
#pragma once

#include <string_view>

#include "engine/rvalue.h"

namespace qm {

// The most arguments a call passes on; the rest of a longer list is evaluated but dropped.
inline constexpr std::size_t kMaxCallArguments = 15;

engine::RValue gml_array_copied(const engine::RValue& array);
// Replaces element i by func(element i, i), over the length taken before the first call.
engine::RValue gml_array_map(const engine::RValue& array, const engine::RValue& func);
engine::RValue gml_array_mapped(const engine::RValue& array, const engine::RValue& func);
engine::RValue gml_array_reduce(const engine::RValue& array, const engine::RValue& func,
                                const engine::RValue& initial = {});
engine::RValue gml_string_pad_right(const engine::RValue& value, const engine::RValue& width,
                                    const engine::RValue& pad = {});
// True for an empty prefix, else the equality of the text's first characters with the prefix (1 or 0).
engine::RValue gml_string_starts_with(const engine::RValue& text, const engine::RValue& prefix);
engine::RValue gml_string_ends_with(const engine::RValue& text, const engine::RValue& suffix);
bool gml_string_starts_with(std::string_view text, std::string_view prefix);
bool gml_string_ends_with(std::string_view text, std::string_view suffix);

// Calls `func` with the array's elements as arguments; an array longer than 15 passes its first 15.
engine::RValue execute_function_with_array_of_args(const engine::RValue& func, const engine::RValue& args);

}  // namespace qm
