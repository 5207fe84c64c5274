// Small helpers of the menu framework.
#pragma once

#include "menu/menu_types.h"

namespace qm {

// Where a prompt for an action's key would be shown; nothing is shown. detail is a number from 1 to 4, or
// 0 / empty when there is none.
template <typename Owner, typename Detail>
void menu_show_prompt(const Owner&, MenuInput, const Detail&) {}

// Moves a value outside [min, max] the fraction amount of the way back to the nearer end; a value inside
// comes back unchanged. With min above max the end is max.
double __menu_clamp_lerp(double value, double min, double max, double amount);

// Maps value linearly from [from_min, from_max] onto [to_min, to_max], without clamping. An empty source range
// divides by zero (infinite or not a number).
double __menu_normalize_number(double value, double from_min, double from_max, double to_min, double to_max);

// Returns a surface of the wanted size: the given one, resized when its size differs, or a new one when the
// handle is -1 or the surface no longer exists. The caller stores the result back.
int __create_or_resize_surface_if_needed(int surface, int width, int height);

}  // namespace qm
