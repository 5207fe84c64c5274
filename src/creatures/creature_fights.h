// Fights between creatures: the range test callers make before an attack and the latest attack between two
// creatures, which decides whether an attack opens a fight. The attack itself is obj_creature::attack_creature.
#pragma once

#include <optional>

#include "creatures/obj_creature.h"

namespace qm {

// Ticks after the latest attack between two creatures (either way) within which a further attack belongs to
// the same fight, beyond the longer of their attack periods.
inline constexpr double kFightWindowExtraTicks = 60;

// The tick of the latest attack between a and b in either direction; none when neither attacked the other.
std::optional<double> creatures_get_last_attack_time(const obj_creature& a, const obj_creature& b);

// Whether b stands within a's attack range (a's range, not b's; tolerant, equal counts).
bool creature_is_within_attack_range(const obj_creature& a, const obj_creature& b);

}  // namespace qm
