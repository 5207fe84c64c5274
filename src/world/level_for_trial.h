// A level file read to be played. A level without a player cell has no one to play it: its trial would end at
// once as "perished" and give a row of a trial that never was, so such a file is refused with its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "world/level.h"

namespace qm {

// The level of `filename`, or nullopt when it cannot be read or has no player cell; the reason is logged as an
// error and kept in `problem`. `unreadable`, when given, tells whether the file could not be read at all.
std::optional<Level> level_load_for_trial(std::string_view filename, std::string& problem, bool* unreadable = nullptr);

}  // namespace qm
