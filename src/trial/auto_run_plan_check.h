// Whether an auto-run would play anything at all. An auto-run configuration with a misspelt or empty
// `options_` list, no configured level or a run count of 0 or less plays no trial; finishing such a run with a
// header-only results file would report an empty experiment as a successful one.
#pragma once

#include <cstddef>
#include <string>

#include "engine/rvalue.h"

namespace qm {

// Why the auto-run configuration `configs` (read from `file`) over `level_count` configured levels plays no
// trial, or "" when it plays at least one. A run count that is no number is left to the run list, which reports
// it itself.
std::string auto_run_nothing_to_play(const std::string& file, const engine::RValue& configs,
                                     std::size_t level_count);

}  // namespace qm
