#include "presentation/obj_obstacles_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/surface.h"
#include "engine/gfx/surface_limits.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "engine/rvalue.h"
#include "presentation/obj_foliage.h"
#include "presentation/obj_rock.h"
#include "presentation/surface_sizing.h"
#include "trial/obj_trial.h"
#include "util/freeing.h"
#include "util/instance_helpers.h"
#include "world/terrain.h"

namespace qm {

double obj_obstacles_renderer::band_height() const { return CELL_SIZE + 2 * layer_vertical_padding; }

void obj_obstacles_renderer::on_create() {
    statics_changed = false;
    surface_needs_redraw = false;
    surface = -1;
    layers.clear();
    layer_vertical_padding = kLayerVerticalPadding;
}

void obj_obstacles_renderer::on_step() {
    if (statics_changed) {
        surface_needs_redraw = true;
        statics_changed = false;
    }
    if (trial_is_auto_run()) {
        visible = false;
        return;
    }
    visible = engine::room_current() == engine::room_trial;
}

bool obj_obstacles_renderer::all_tiles_exist() const {
    if (tiles.empty()) return false;
    for (const ObstaclesTile& tile : tiles)
        if (!engine::surface_exists(tile.surface)) return false;
    return true;
}

void obj_obstacles_renderer::free_tiles() {
    for (ObstaclesTile& tile : tiles)
        tile.surface = static_cast<int>(destroy_surface(engine::RValue(static_cast<double>(tile.surface))));
    tiles.clear();
    surface = -1;
}

bool obj_obstacles_renderer::make_tiles(int width, int bands) {
    const double band = band_height();
    const int max_size = std::max(1, engine::surface_max_size());
    // Whole bands per tile: a tile's top is rounded down to a whole pixel, so it may need one pixel more.
    const int bands_per_tile = std::max(1, static_cast<int>(std::floor((max_size - 2) / band)));
    const int tile_width = std::min(width, max_size);
    std::vector<ObstaclesTile> wanted;
    for (int first = 0; first < bands; first += bands_per_tile) {
        const int count = std::min(bands_per_tile, bands - first);
        const int top = static_cast<int>(std::floor(first * band));
        const int bottom = static_cast<int>(std::ceil((first + count) * band));
        for (int left = 0; left < width; left += tile_width)
            wanted.push_back({-1, first, count, left, top, std::min(tile_width, width - left), bottom - top});
    }
    // Surfaces already made are resized to the new tiles; the rest are made or freed.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const int old = i < tiles.size() ? tiles[i].surface : -1;
        wanted[i].surface = create_or_resize_surface_if_needed(old, wanted[i].width, wanted[i].height);
    }
    for (std::size_t i = wanted.size(); i < tiles.size(); ++i)
        destroy_surface(engine::RValue(static_cast<double>(tiles[i].surface)));
    tiles = std::move(wanted);
    surface = tiles.empty() ? -1 : tiles.front().surface;
    for (const ObstaclesTile& tile : tiles)
        if (!engine::surface_exists(tile.surface)) return false;
    return true;
}

void obj_obstacles_renderer::on_draw() {
    if (!surface_needs_redraw && (all_tiles_exist() || tiles_refused_)) return;
    // Without a trial (or before it has a terrain) the request waits.
    if (!trial_exists() || !Trial->terrain) return;
    const Terrain& terrain = *Trial->terrain;
    surface_needs_redraw = false;
    tiles_refused_ = false;

    const double band = band_height();
    const double width = terrain.width * CELL_SIZE;

    for (const engine::InstanceId layer : layers) destroy_instance(engine::RValue(static_cast<double>(layer)));
    layers.clear();
    for (int i = 0; i < terrain.height; ++i) {
        auto made = engine::instance_create_depth_as<obj_obstacles_renderer_layer>(
            0, i * CELL_SIZE, 0, engine::obj::obj_obstacles_renderer_layer);
        layers.push_back(made->id());
        made->initialize(id(), Rect(0, i * band, width, i * band + band));
    }

    if (!make_tiles(static_cast<int>(width), terrain.height)) {
        // Retried only when the obstacles change: a surface refused once is refused again.
        std::fprintf(stderr, "obstacles: a surface of %d by %d cannot be made; obstacles are not drawn\n",
                     static_cast<int>(width), static_cast<int>(std::ceil(terrain.height * band)));
        free_tiles();
        tiles_refused_ = true;
        return;
    }
    // Foliage first, then rocks; later ones draw over earlier ones.
    const std::vector<engine::InstanceId> obstacles =
        find_instances_of_objects({engine::obj::obj_foliage, engine::obj::obj_rock});
    for (const ObstaclesTile& tile : tiles) {
        if (!engine::surface_set_target(tile.surface)) continue;
        engine::draw_clear_alpha(0, 0);
        for (const engine::InstanceId obstacle : obstacles) {
            const auto inst = engine::instance_get(obstacle);
            if (!inst) continue;
            // An obstacle off the terrain has no band to be shown in.
            const TerrainCell* cell = terrain.cell_at_room(inst->x, inst->y);
            if (!cell) continue;
            const int row = cell->cy;
            if (row < 0 || row >= static_cast<int>(layers.size())) continue;
            // Rows far from the tile draw nothing on it (a drawing reaches into its neighbours' bands at most).
            if (row < tile.first_band - 1 || row > tile.first_band + tile.band_count) continue;
            // Each anchor goes to the same place in its band as in its row; the drawing itself is not scaled.
            const double anchor_x = inst->x - tile.x;
            const double anchor_y = inst->y * band / CELL_SIZE - tile.y;
            if (const auto* foliage = dynamic_cast<const obj_foliage*>(inst.get())) foliage->draw(anchor_x, anchor_y);
            else if (const auto* rock = dynamic_cast<const obj_rock*>(inst.get())) rock->draw(anchor_x, anchor_y);
        }
        engine::surface_reset_target();
    }
}

void obj_obstacles_renderer::draw_strip(const Rect& strip, double x, double y) const {
    for (const ObstaclesTile& tile : tiles) {
        if (!engine::surface_exists(tile.surface)) continue;
        const double top = std::max(strip.y1, static_cast<double>(tile.y));
        const double bottom = std::min(strip.y2, static_cast<double>(tile.y + tile.height));
        const double left = std::max(strip.x1, static_cast<double>(tile.x));
        const double right = std::min(strip.x2, static_cast<double>(tile.x + tile.width));
        if (bottom <= top || right <= left) continue;
        engine::draw_surface_part_ext(tile.surface, left - tile.x, top - tile.y, right - left, bottom - top,
                                      x + (left - strip.x1), y + (top - strip.y1), 1, 1, engine::c_white, 1);
    }
}

void obj_obstacles_renderer::on_clean_up() {
    free_tiles();
    for (engine::InstanceId& layer : layers)
        layer = static_cast<engine::InstanceId>(destroy_instance(engine::RValue(static_cast<double>(layer))));
    layers.clear();
}

bool obj_obstacles_renderer::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "statics_changed") out = statics_changed;
    else if (name == "surface_needs_redraw") out = surface_needs_redraw;
    else if (name == "surface") out = static_cast<double>(surface);
    else if (name == "layer_vertical_padding") out = layer_vertical_padding;
    else return false;
    return true;
}

void obj_obstacles_renderer_layer::initialize(engine::InstanceId owner, const Rect& rect) {
    renderer = owner;
    surf_rect = rect;
    initialized = true;
}

void obj_obstacles_renderer_layer::on_draw() {
    const auto owner = engine::instance_get_as<obj_obstacles_renderer>(renderer);
    if (!initialized || !owner) return;
    owner->draw_strip(surf_rect, x, y - owner->layer_vertical_padding);
}

}  // namespace qm
