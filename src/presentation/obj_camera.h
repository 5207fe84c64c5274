// Frames the trial world: every frame it fits view 0 so that the whole terrain of the current trial shows at
// the window's aspect ratio, centred, with a margin below and to the right; when the trial room starts it tints
// the room's background with the configured level colour.
#pragma once

#include <memory>

#include "engine/instance.h"

namespace qm {

struct ViewFrame {
    double x = 0, y = 0, width = 0, height = 0;
};

// The view for a window of that size (each at least 1) and a terrain of that many cells (none: no trial terrain).
ViewFrame camera_frame_view(double window_width, double window_height, const int* terrain_width_cells,
                            const int* terrain_height_cells);

class obj_camera : public engine::Instance {
public:
    static constexpr double kMargin = 150;

    void on_step() override;
    void on_room_start() override;
};

// The one camera of the run, made at start-up.
extern std::shared_ptr<obj_camera> Camera;

}  // namespace qm
