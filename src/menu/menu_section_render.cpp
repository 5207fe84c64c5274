// Drawing and freeing of a menu section.
#include "engine/gfx/draw.h"
#include "engine/gfx/kept_drawing.h"
#include "engine/gfx/surface.h"
#include "engine/rectangle_in_rectangle.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_misc.h"
#include "menu/menu_section.h"
#include "util/freeing.h"

#include <cmath>

namespace qm {

namespace {

// The view reaches this far above and below the section, so entries just outside still draw (clipped).
constexpr double kViewSlack = 5;

}  // namespace

void _MenuSection::render(MenuController& controller, double mouse_x, double mouse_y, double x1, double y1) {
    if (surface_width <= 1 || surface_height <= 1) return;
    mouse_x -= x1;
    mouse_y -= y1;
    surface = __create_or_resize_surface_if_needed(surface, static_cast<int>(surface_width),
                                                   static_cast<int>(surface_height));

    // A surface target (the menu's) is released while the section draws and taken up again afterwards.
    const int previous = engine::surface_get_target();
    const bool restore = previous >= 0 && previous != engine::application_surface();
    if (restore) engine::surface_reset_target();
    engine::surface_set_target(surface);
    const bool saved_blend = engine::gpu_get_blendenable();
    engine::gpu_set_blendenable(true);
    // The entries draw every frame, but the surface is filled again only when their drawing changed.
    engine::kept_drawing_begin();
    engine::draw_clear_alpha(0, 0);

    const double left = -animated_draw_offset_x;
    const double top = -animated_draw_offset_y - kViewSlack;
    const double right = -animated_draw_offset_x + surface_width;
    const double bottom = -animated_draw_offset_y + surface_height + kViewSlack;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (i == active_entry_index) continue;
        const Rect& r = entry_rects[i];
        if (engine::rectangle_in_rectangle(r.x1, r.y1, r.x2, r.y2, left, top, right, bottom) != 0)
            _render_entry(i, controller, mouse_x, mouse_y);
    }
    // The active entry goes on top, whether in view or not.
    if (valid_index(active_entry_index)) _render_entry(active_entry_index, controller, mouse_x, mouse_y);
    engine::kept_drawing_end(kept_drawing);

    engine::gpu_set_blendenable(saved_blend);
    engine::surface_reset_target();
    if (restore) engine::surface_set_target(previous);

    engine::draw_surface_ext(surface, x1, y1, 1, 1, 0, 0xFFFFFF, 1);
    if (scroll_bar_visible) {
        const int colour = CommonMenuStyle->colorDullLightBrown;
        engine::draw_roundrect_colour_ext(scroll_bar_x1 + 1, scroll_bar_y1 + 1, scroll_bar_x2 - 2, scroll_bar_y2 - 1,
                                          4, 4, colour, colour, false);
    }
}

void _MenuSection::_render_entry(int index, MenuController& controller, double mouse_x, double mouse_y) {
    const Rect& rect = entry_rects[index];
    // A capturing entry (a dragged slider, an open dropdown) is drawn without its active look.
    const bool is_active = index == active_entry_index && last_active_entry_return_value != MENU_RESULT_CAPTURED;
    const double left = std::floor(animated_draw_offset_x + rect.x1);
    const double right = std::floor(left + rect.get_width());
    const double top = std::floor(animated_draw_offset_y + rect.y1);
    entries[index]->render(controller, mouse_x, mouse_y, is_active, left, top, right);
}

void _MenuSection::free() {
    for (auto& entry : entries) entry->free();
    entries.clear();
    active_entry_index = -1;
    surface = static_cast<int>(destroy_surface(engine::RValue(surface)));
}

}  // namespace qm
