// The gizmo drawer of one room layer: holds the layer's queue of gizmo command records and, in its Draw handler,
// replays them in queue order with the drawing state starting from its obj_gizmos instance's defaults, then
// empties the queue and puts the drawing state back as it found it.
#pragma once

#include <vector>

#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

class obj_dbw_gizmos_drawer : public engine::Instance {
public:
    // The obj_gizmos instance that made this drawer; set by its maker right after creation.
    engine::InstanceId gizmos = engine::noone;
    // Command records (struct values) in the order queued.
    std::vector<engine::RValue> _draw_commands;

    void on_create() override;
    void on_draw() override;
};

}  // namespace qm
