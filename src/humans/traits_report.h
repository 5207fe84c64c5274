// A plain-text report of a traits record: the five trait values, the weight of each action type with its share
// of the total, and the weights of giving and taking in an exchange with theirs, all at full energy. Each share
// carries a colour tag from red (the table's smallest weight) to green (its largest).
#pragma once

#include <string>
#include <vector>

#include "trial/personality_traits.h"
#include "util/string_table.h"

namespace qm {

// The three tables, one empty line between them, no line break at the end.
std::string personality_traits_print_data(const PersonalityTraits& traits);

// One weight table: a header row (title, "Weight", "Probability"), a row per name, then the TOTAL row. Only as
// many rows as there are names, while the total and the colour scale cover every weight.
StringTable make_sampler_string_table(const std::string& title, const std::vector<std::string>& names,
                                      const std::vector<double>& weights);

// Makes the trial's start log this report for every human.
void install_traits_report();

}  // namespace qm
