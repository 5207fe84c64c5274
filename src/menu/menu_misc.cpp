/*
 * Numeric helpers for easing and mapping, plus one that keeps a drawing surface at a wanted size.
 */
#include "menu/menu_misc.h"

#include <algorithm>

#include "engine/gfx/surface.h"

namespace qm {

double __menu_clamp_lerp(double value, double min, double max, double amount) {
    const double clamped = std::min(std::max(value, min), max);
    // E.g. value 120, range [0, 100], amount 0.5: clamped is 100, so the result is 110.
    return value + (clamped - value) * amount;
}

double __menu_normalize_number(double value, double from_min, double from_max, double to_min, double to_max) {
    return to_min + (to_max - to_min) * (value - from_min) / (from_max - from_min);
}

int __create_or_resize_surface_if_needed(int surface, int width, int height) {
    // A surface that still exists keeps its handle; it is resized only when its size differs.
    if (engine::surface_exists(surface)) {
        if (engine::surface_get_width(surface) != width || engine::surface_get_height(surface) != height)
            engine::surface_resize(surface, width, height);
        return surface;
    }
    return engine::surface_create(width, height);
}

}  // namespace qm
