// Food: a passive entity that humans eat (they destroy it) and monsters guard. It has no energy and no tick
// handler; it only bobs gently and is drawn with a dark outline.
#pragma once

#include "creatures/obj_entity.h"

namespace qm {

class obj_food : public obj_entity {
public:
    void on_create() override;
    // Per frame, at any game speed: the bobbing offset.
    void on_step() override;
    void on_draw() override;
};

// The bobbing offset of a food at `time_ms` for its hash: between -4 and 0 pixels.
double food_bob_offset(double time_ms, int64_t id_hash);

}  // namespace qm
