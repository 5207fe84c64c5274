/*
 * Forwards kept drawing to the GL renderer; without one, begin does nothing and end reports done.
 */
#include "engine/gfx/kept_drawing.h"

namespace engine {

void kept_drawing_begin() {
    if (auto* r = gfx::gl_renderer()) r->keep_begin();
}

bool kept_drawing_end(KeptDrawing& last) {
    auto* r = gfx::gl_renderer();
    return r ? r->keep_end(last) : true;
}

}  // namespace engine
