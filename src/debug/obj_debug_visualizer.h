// The world visualiser: overlays drawn over the trial world in room coordinates, each switched by a flag of the
// debug settings read anew every frame: the creatures' paths and cells with the cell grid, the sight,
// exploration and attack ranges, and under each entity its id, remembered actions and energy. It reads the
// simulation and changes nothing in it; outside trials it draws nothing.
#pragma once

#include <vector>

#include "creatures/creature_path.h"
#include "engine/instance.h"

namespace qm {

class obj_debug_visualizer : public engine::Instance {
public:
    void on_draw_end() override;

    // One creature's path from its own position through the centres of the path's cells, each cell labelled
    // with the number of steps left from it (the last cell shows 1). An empty path draws nothing.
    void _draw_path(const engine::Instance& creature, const std::vector<CellPathElement>& path);
};

void register_obj_debug_visualizer();

}  // namespace qm
