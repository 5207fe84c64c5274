// Draws every rock and foliage once into one cached surface, cut into one horizontal band per terrain row, and
// shows each band through an obj_obstacles_renderer_layer standing at its row, so that the depth ordering can
// put each row of obstacles in front of the creatures above it and behind those below. The surface is redrawn
// only when obstacles come or go or when the surface is lost.
#pragma once

#include <vector>

#include "engine/instance.h"
#include "geometry/rect.h"
#include "presentation/static_world_renderer.h"

namespace qm {

class obj_obstacles_renderer : public engine::Instance, public StaticWorldRenderer {
public:
    static constexpr double kLayerVerticalPadding = 41.6;

    bool surface_needs_redraw = false;
    int surface = -1;
    std::vector<engine::InstanceId> layers;  // the band of terrain row i at element i
    double layer_vertical_padding = kLayerVerticalPadding;

    double band_height() const;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_clean_up() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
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
