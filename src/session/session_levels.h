// The configured level list as the sessions take it.
#pragma once

#include <string>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

// The file names of a configuration's `levels` array, in order. An entry that is not a text raises
// engine::PlatformError naming its position: a session cannot play it.
std::vector<std::string> session_level_list(const engine::RValue& levels);

}  // namespace qm
