/*
 * Foliage decoration: it notifies the static renderers when made or destroyed, records at
 * initialize which neighbouring cells are holes and draws its items from rng, and paints those
 * items when the obstacles renderer calls draw; the shadow renderer reads the hole flags.
 */
#include "presentation/obj_foliage.h"

#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/object_table.h"
#include "presentation/obj_rock.h"
#include "presentation/static_world_renderer.h"
#include "world/terrain.h"

namespace qm {

void obj_foliage::on_create() {
    engine::Instance::on_create();
    // Creation and clean-up both notify, so adding or removing foliage repaints both cached
    // pictures on a later frame.
    notify_statics_changed();
    foliages.clear();
    below_is_hole = above_is_hole = left_is_hole = right_is_hole = false;
    // Items are drawn at 0.8 scale; draw multiplies each item's own xscale by it, so a negative
    // item xscale still mirrors.
    image_xscale = 0.8;
    image_yscale = image_xscale;
}

void obj_foliage::on_clean_up() {
    engine::Instance::on_clean_up();
    notify_statics_changed();
}

void obj_foliage::initialize(const Level& level, Rng& rng) {
    // Floor maps the position to its cell; at the cell centre it gives the cell's own index.
    const auto cx = static_cast<int>(std::floor(x / CELL_SIZE));
    const auto cy = static_cast<int>(std::floor(y / CELL_SIZE));
    const DecorationHoleFlags holes = decoration_hole_flags(level, cx, cy);
    below_is_hole = holes.below;
    above_is_hole = holes.above;
    left_is_hole = holes.left;
    right_is_hole = holes.right;
    foliages = foliage_items(holes, rng);
}

void obj_foliage::draw(double px, double py) const {
    for (const FoliageItem& item : foliages)
        engine::draw_sprite_ext(item.sprite, 0, px + item.xx, py + item.yy, item.xscale * image_xscale, image_yscale,
                                image_angle, item.blend, image_alpha);
}

void register_rock_and_foliage_objects() {
    engine::object_register<obj_rock>(engine::obj::obj_rock);
    engine::object_register<obj_foliage>(engine::obj::obj_foliage);
}

}  // namespace qm
