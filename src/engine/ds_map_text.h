// The text form of a map, as `ds_map_write` gives it and `ds_map_read` takes it back: uppercase hexadecimal
// digits of a small binary record (a header, the number of pairs, then each key and value with a kind tag).
// Reals keep every bit, so a map read back holds exactly what was written, in the same iteration order.
// Only plain values can be written: undefined, reals, int64s, booleans and strings. A map holding an array, a
// struct, a method or a pointer raises an error instead of writing something that cannot be read back.
#pragma once

#include <string>
#include <string_view>

#include "engine/ds_map.h"
#include "engine/rvalue.h"

namespace engine {

std::string ds_map_to_text(const DsMap& map);
// The map that the text describes; raises PlatformError for text that is not a map's text form.
DsMap ds_map_from_text(std::string_view text);

// Through handles: the map's text form, and a map made to hold exactly what a text form describes. Text that is
// not a map's text form raises an error and leaves the map as it was. `legacy` names an older text form; there
// is one form so far, and the reader knows every form's header, so the flag changes nothing.
std::string ds_map_write(int id);
void ds_map_read(int id, std::string_view text, const RValue& legacy = {});

}  // namespace engine
