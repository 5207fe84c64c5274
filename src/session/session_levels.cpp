/*
 * Turns the configuration's level array into plain file names. The whole list is refused at the
 * first entry that is not text, so no session starts with a partly read list.
 */
#include "session/session_levels.h"

namespace qm {

std::vector<std::string> session_level_list(const engine::RValue& levels) {
    std::vector<std::string> names;
    if (!levels.is_array()) throw engine::PlatformError("The configuration's levels is not a list of level files.");
    for (std::size_t i = 0; i < levels.array_value().size(); ++i) {
        const engine::RValue& entry = levels.array_value()[i];
        if (!entry.is_string())
            throw engine::PlatformError("The configuration's levels[" + std::to_string(i) +
                                        "] is not the name of a level file.");
        names.push_back(entry.string_value());
    }
    return names;
}

}  // namespace qm
