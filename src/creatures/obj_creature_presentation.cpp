// A creature's frame-time presentation: the End Step that turns its simulation state into the sprite, facing
// and scales shown; the Draw with its outline and hurt flash; the footstep sounds of its sprite's messages.
// Until the drawing work fills these in, a creature draws with the default drawing of its sprite.
#include "creatures/obj_creature.h"

namespace qm {

void obj_creature::on_end_step() { obj_entity::on_end_step(); }

void obj_creature::on_draw() { obj_entity::on_draw(); }

void obj_creature::on_broadcast(std::string_view message) { obj_entity::on_broadcast(message); }

}  // namespace qm
