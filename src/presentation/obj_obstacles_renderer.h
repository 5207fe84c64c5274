// Draws every rock and foliage once into one cached picture, cut into one horizontal band per terrain row, and
// shows each band through an obj_obstacles_renderer_layer standing at its row, so that the depth ordering can
// put each row of obstacles in front of the creatures above it and behind those below. The picture is redrawn
// only when obstacles come or go or when a surface of it is lost. A picture larger than the renderer's largest
// texture is kept in tiles: whole bands down, slices of the width across.
#pragma once

#include <vector>

#include "engine/instance.h"
#include "geometry/rect.h"
#include "presentation/static_world_renderer.h"

namespace qm {

// One surface of the picture: its bands and its place on the whole picture (whole pixels).
struct ObstaclesTile {
    int surface = -1;
    int first_band = 0;
    int band_count = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class obj_obstacles_renderer : public engine::Instance, public StaticWorldRenderer {
public:
    static constexpr double kLayerVerticalPadding = 41.6;

    bool surface_needs_redraw = false;
    int surface = -1;  // the first tile's surface
    std::vector<ObstaclesTile> tiles;
    std::vector<engine::InstanceId> layers;  // the band of terrain row i at element i
    double layer_vertical_padding = kLayerVerticalPadding;

    double band_height() const;
    // Draws the strip `strip` of the whole picture with its top left corner at (x, y), from every tile it lies on.
    void draw_strip(const Rect& strip, double x, double y) const;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_clean_up() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;

private:
    // Lays the tiles over a picture of `width` by `bands` bands, keeping the surfaces already made; false when a
    // surface cannot be made.
    bool make_tiles(int width, int bands);
    void free_tiles();
    bool all_tiles_exist() const;
    // A picture whose surfaces were refused waits for the next change of the obstacles.
    bool tiles_refused_ = false;
};

// One band of the obstacles surface, shown at the top edge of its terrain row (less the padding).
class obj_obstacles_renderer_layer : public engine::Instance {
public:
    engine::InstanceId renderer = engine::noone;
    Rect surf_rect;
    bool initialized = false;

    void initialize(engine::InstanceId owner, const Rect& rect);

    void on_draw() override;
};

}  // namespace qm
