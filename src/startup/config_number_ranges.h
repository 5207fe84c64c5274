// Number fields of the configuration whose sign alone makes every trial wrong (a trial of no time, an energy
// level divided by a maximum of 0, a negative count or frequency). The loader refuses such a value where it
// enters, naming file and field, instead of letting it turn into rows that look like results.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The problem with `value` for the number field `field` of `file`, or "" when the value is usable (fields
// without a rule accept any number).
std::string config_number_problem(std::string_view file, std::string_view field, double value);

}  // namespace qm
