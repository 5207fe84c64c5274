// Keeping a cached surface at a wanted size.
#pragma once

namespace qm {

// The surface itself, resized when its size differs, when it exists; otherwise a new surface of that size.
int create_or_resize_surface_if_needed(int surface, int width, int height);

}  // namespace qm
