// Registers the classes of the gizmo state object, the gizmo drawer, the on-screen text object and the
// frame-rate meter with the object table. The debug object creates their instances.
#pragma once

namespace qm {

void register_debug_draw_objects();

}  // namespace qm
