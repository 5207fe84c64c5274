// Registers the classes of the world's presentation objects (effects, death figures, camera, renderers, depth
// ordering, cursor, player marker and crosshair), and creates the ones that live for the whole run.
#pragma once

namespace qm {

void register_world_presentation_objects();

// The camera (kept in `Camera`), the entity manager, the shadow renderer and the obstacles renderer, at (0, 0)
// with depth 0; all of them survive room changes.
void create_world_presentation();

}  // namespace qm
