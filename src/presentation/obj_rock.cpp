/*
 * Rock decoration: creation and clean-up tell the static renderers to repaint, initialize picks
 * its sprite and items from rng and the holes around its cell, and draw paints those items when
 * the obstacles renderer asks.
 */
#include "presentation/obj_rock.h"

#include <cmath>

#include "engine/gfx/draw.h"
#include "presentation/static_world_renderer.h"
#include "world/terrain.h"

namespace qm {

void obj_rock::on_create() {
    engine::Instance::on_create();
    notify_statics_changed();
    rocks.clear();
}

void obj_rock::on_clean_up() {
    engine::Instance::on_clean_up();
    notify_statics_changed();
}

void obj_rock::initialize(const Level& level, Rng& rng) {
    sprite_index = rock_sprite_draw(rng);
    // Floor maps the position to its cell; at the cell centre it gives the cell's own index.
    const auto cx = static_cast<int>(std::floor(x / CELL_SIZE));
    const auto cy = static_cast<int>(std::floor(y / CELL_SIZE));
    rocks = rock_items(decoration_hole_flags(level, cx, cy), rng);
}

// Items ignore the instance's own scale, angle, blend and alpha.
void obj_rock::draw(double px, double py) const {
    for (const RockItem& item : rocks)
        engine::draw_sprite_ext(item.sprite, 0, px + item.xx, py + item.yy, item.xscale, 1, 0, 0xFFFFFF, 1);
}

}  // namespace qm
