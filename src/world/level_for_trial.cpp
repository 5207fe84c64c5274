#include "world/level_for_trial.h"

#include <new>

#include "world/level_cell_type.h"
#include "world/world_log.h"

namespace qm {

std::optional<Level> level_load_for_trial(std::string_view filename, std::string& problem, bool* unreadable) {
    std::optional<Level> level;
    try {
        level = level_load_from_file(filename);  // logs a file it cannot read
    } catch (const std::bad_alloc&) {
        // Its lines make a grid of their longest line by their number: a few long lines and many lines are enough.
        problem = "The level file \"" + std::string(filename) +
                  "\" is too large: loading it needs more memory than there is (a level is a grid of its longest line "
                  "by its number of lines).";
        world_log_error(problem);
        return std::nullopt;
    }
    if (unreadable) *unreadable = !level;
    if (!level) {
        problem = "Failed to read level from file \"" + std::string(filename) + "\".";
        return std::nullopt;
    }
    if (level_get_num_cells_of_type(*level, LCT_player) == 0) {
        problem = "The level file \"" + std::string(filename) + "\" has no player cell (\"" + LCT_player->character +
                  "\"), so no trial can be played on it.";
        world_log_error(problem);
        return std::nullopt;
    }
    return level;
}

}  // namespace qm
