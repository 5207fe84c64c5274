/*
 * Sizes and places the world view. camera_frame_view computes a rectangle from the window size and
 * the terrain size in cells. Each step, on_step makes sure view 0 has a camera, matches the
 * application surface to the window, and applies that rectangle. on_room_start tints the trial
 * room's "Background" layer with the configured colour. The shared Camera pointer is defined here.
 */
#include "presentation/obj_camera.h"

#include <algorithm>
#include <string>

#include "engine/compare.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/surface.h"
#include "engine/layer.h"
#include "engine/room.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "util/conversions.h"
#include "util/text_helpers.h"
#include "world/terrain.h"

namespace qm {

std::shared_ptr<obj_camera> Camera;

ViewFrame camera_frame_view(double window_width, double window_height, const int* terrain_width_cells,
                            const int* terrain_height_cells) {
    // Clamping to at least 1 keeps the aspect ratio and scale factors below from dividing by zero.
    ViewFrame v{0, 0, std::max(1.0, window_width), std::max(1.0, window_height)};
    if (terrain_width_cells && terrain_height_cells) {
        const double tw = *terrain_width_cells * static_cast<double>(CELL_SIZE);
        const double th = *terrain_height_cells * static_cast<double>(CELL_SIZE);
        // Only ever enlarged, keeping the window's aspect ratio.
        if (engine::gt(tw, v.width)) {
            // Worked example: an 800 by 600 window with a terrain 1600 pixels wide gives a factor
            // of 2, so the view becomes 1600 by 1200. A terrain 1500 pixels tall then gives a
            // factor of 1.25, so the view becomes 2000 by 1500.
            const double factor = tw / v.width;
            v.width *= factor;
            v.height *= factor;
        }
        if (engine::gt(th, v.height)) {
            const double factor = th / v.height;
            v.width *= factor;
            v.height *= factor;
        }
        // Continuing the example: x = 800 - 1000 = -200 and y = 750 - 750 = 0, so the terrain sits
        // centred.
        v.x = tw / 2 - v.width / 2;
        v.y = th / 2 - v.height / 2;
    }
    // The margin lies below and to the right of the centred area.
    const double aspect = v.width / v.height;
    v.height += obj_camera::kMargin;
    // Continuing the example: the aspect ratio is 2000 / 1500, so the view grows by 200 in width
    // and 150 in height, to 2200 by 1650. x and y stay unchanged.
    v.width += obj_camera::kMargin * aspect;
    return v;
}

namespace {

// View 0 of every room shows the world through one camera; made the first time it is needed.
int view_zero_camera() {
    int camera = engine::view_get_camera(0);
    // A camera id of -1, or one that no longer exists, is replaced by a new camera.
    if (camera == -1 || !engine::camera_exists(camera)) {
        camera = engine::camera_create();
        engine::view_set_camera(0, camera);
    }
    engine::view_set_visible(0, true);
    engine::view_set_enabled(true);
    return camera;
}

}  // namespace

void obj_camera::on_step() {
    const int camera = view_zero_camera();
    const int w = std::max(1, engine::window_get_width());
    const int h = std::max(1, engine::window_get_height());
    const int app = engine::application_surface();
    // The surface is resized only when its size differs from the window's.
    if (engine::surface_get_width(app) != w || engine::surface_get_height(app) != h)
        engine::surface_resize(app, w, h);
    // Without a trial or a terrain, the view is just the window's size at the origin, plus the
    // margin.
    const bool has_terrain = trial_exists() && Trial->terrain;
    const ViewFrame v = has_terrain ? camera_frame_view(w, h, &Trial->terrain->width, &Trial->terrain->height)
                                    : camera_frame_view(w, h, nullptr, nullptr);
    engine::camera_set_view_size(camera, v.width, v.height);
    engine::camera_set_view_pos(camera, v.x, v.y);
}

void obj_camera::on_room_start() {
    // The base handler runs first.
    engine::Instance::on_room_start();
    // The tint is applied only in the trial room, and only when configurations are loaded.
    if (engine::room_current() != engine::room_trial || !Configs) return;
    const int background = engine::layer_background_get_id(engine::layer_get_id("Background"));
    if (background == -1) return;
    // A leading "#" is stripped before the hexadecimal colour is converted.
    const double colour =
        color_from_hexadecimal_string(string_remove_prefix(Configs->level_background_color, "#"));
    engine::layer_background_blend(background, static_cast<uint32_t>(colour));
}

}  // namespace qm
