// What the renderer allows a surface to be.
#pragma once

namespace engine {

// The largest width or height a surface can have: the renderer's largest texture (headless, where surfaces are
// sizes only, a common GPU limit, so that code sizing surfaces behaves as with one).
int surface_max_size();

}  // namespace engine
