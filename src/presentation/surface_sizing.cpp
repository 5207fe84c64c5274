/*
 * Reuses an existing surface, resizing it only when its size differs, or else creates one.
 */
#include "presentation/surface_sizing.h"

#include "engine/gfx/surface.h"

namespace qm {

int create_or_resize_surface_if_needed(int surface, int width, int height) {
    if (engine::surface_exists(surface)) {
        if (engine::surface_get_width(surface) != width || engine::surface_get_height(surface) != height)
            engine::surface_resize(surface, width, height);
        return surface;
    }
    // Callers must keep this returned id, because it replaces the missing one.
    return engine::surface_create(width, height);
}

}  // namespace qm
