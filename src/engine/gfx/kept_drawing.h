// Drawing into a surface only when the drawing changed. A menu draws its entries into surfaces of its own every
// frame, though mostly nothing in them changed since the last frame; clearing and filling those surfaces again is
// most of a menu's cost on a software renderer. Between kept_drawing_begin and kept_drawing_end what is drawn into
// the current target (a surface) is kept aside; at the end it is done only when it differs from what was done
// into that surface last time through the same record, or something else drew into the surface since. Otherwise
// the surface keeps the picture it holds, which is the one the drawing would make again.
#pragma once

#include "engine/gfx/gl_renderer.h"

namespace engine {

// What was last drawn into a surface through it; one per surface that draws this way.
using KeptDrawing = gfx::KeptWork;

void kept_drawing_begin();
// True when the drawing was done (it changed), false when the surface already held it. Without graphics the
// drawing goes nowhere and counts as done.
bool kept_drawing_end(KeptDrawing& last);

}  // namespace engine
