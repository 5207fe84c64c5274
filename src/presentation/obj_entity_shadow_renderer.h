// Draws every shadow of the trial world on the "Shadows" layer, which blurs them: rectangles under rocks and
// foliage, kept in a cached surface redrawn only when obstacles come or go or the surface is lost, and an ellipse
// under every creature and food item drawn anew every frame.
#pragma once

#include "engine/instance.h"
#include "presentation/static_world_renderer.h"

namespace qm {

class obj_entity_shadow_renderer : public engine::Instance, public StaticWorldRenderer {
public:
    static constexpr int kFoliageColour = 5554411;  // 0x54C0EB
    static constexpr double kFoliageAlpha = 0.75;
    static constexpr double kRockAlpha = 0.2;
    static constexpr double kMovingAlpha = 0.35;

    int static_shadows_surface = -1;
    bool statics_surface_needs_redraw = true;

    void on_create() override;
    void on_step() override;
    void on_room_start() override;
    void on_draw() override;
    void on_clean_up() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
};

}  // namespace qm
