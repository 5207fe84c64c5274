#include "menus/obj_popup_menu.h"

#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "geometry/draw_helpers.h"
#include "menu/common_menu_configurations.h"
#include "presentation/sfx.h"

namespace qm {

namespace {

// The gap kept between a popup aligned to an edge and that edge, before the padding.
constexpr double kEdgeMargin = 10;

double place(int align, double previous, double gui_size, double size, double padding) {
    switch (align) {
        case 0: return kEdgeMargin + padding;
        case 1: return std::floor(gui_size * 0.5 - size / 2) + padding;
        case 2: return gui_size - kEdgeMargin - size + padding;
        default: return previous;
    }
}

// Where a popup that lies under another one sees the mouse: outside every menu, so nothing under the upper popup
// is hovered or clicked through it.
constexpr double kMouseHidden = -1e9;

}  // namespace

bool obj_popup_menu::is_covered_at(double gui_x, double gui_y) const {
    bool covered = false;
    engine::with_instances(engine::obj::obj_popup_menu, [&](engine::Instance& other) {
        const auto* upper_ptr = dynamic_cast<const obj_popup_menu*>(&other);
        // Not placed yet (before its first Step) it covers nothing.
        if (covered || other.id() <= id() || !upper_ptr || upper_ptr->menu_x2 <= upper_ptr->menu_x1) return;
        const obj_popup_menu& upper = *upper_ptr;
        covered = engine::point_in_rectangle(gui_x, gui_y, upper.menu_x1 - upper.padding, upper.menu_y1 - upper.padding,
                                             upper.menu_x2 + upper.padding, upper.menu_y2 + upper.padding);
    });
    return covered;
}

void obj_popup_menu::on_create() {
    engine::Instance::on_create();
    menu.reset();
    menu_definition.reset();
    menu_width = 0;
    menu_height.reset();
    menu_mouse_x = menu_mouse_y = 0;
    menu_x1 = menu_y1 = menu_x2 = menu_y2 = 0;
    halign = 1;
    valign = 1;
    padding = 10;
    closing = false;
    animated_relative_height = 0;
}

void obj_popup_menu::initialize(MenuDefinitionRef definition, double width, std::optional<double> height) {
    menu_definition = std::move(definition);
    menu = menu_definition->create_instance();
    menu_width = std::ceil(width);
    menu_height = height;
    sfx_ui_play(snd_ui_popup);
}

void obj_popup_menu::on_step() {
    engine::Instance::on_step();
    const double gw = engine::display_get_gui_width();
    const double gh = engine::display_get_gui_height();
    // Held for the whole Step: a callback inside the menu's step may destroy this popup, whose Clean Up frees
    // the menu, and the step must still be able to return.
    const std::shared_ptr<Menu> held = menu;
    double content_height = 0;
    if (menu_height) content_height = std::ceil(*menu_height);
    else if (held) content_height = std::ceil(held->get_total_content_height(menu_width));

    menu_mouse_x = engine::device_mouse_x_to_gui(0);
    menu_mouse_y = engine::device_mouse_y_to_gui(0);
    // Popups created later draw over this one (same depth, later in instance order) and take the mouse there.
    if (is_covered_at(menu_mouse_x, menu_mouse_y)) menu_mouse_x = menu_mouse_y = kMouseHidden;
    menu_x1 = place(halign, menu_x1, gw, menu_width, padding);
    menu_y1 = place(valign, menu_y1, gh, content_height, padding);
    menu_x2 = std::ceil(menu_x1 + menu_width);
    menu_y2 = std::ceil(menu_y1 + content_height);

    if (!closing && held) {
        const MenuResult result =
            held->step(*CommonMenuController, menu_mouse_x, menu_mouse_y, menu_x1, menu_y1, menu_x2, menu_y2);
        if (!exists()) return;
        if (result == MENU_RESULT_CLOSE) {
            closing = true;
            return;
        }
    }

    if (closing) {
        animated_relative_height += (0 - animated_relative_height) * 0.5;
        if (std::abs(animated_relative_height) < 0.1) engine::instance_destroy(*this);
    } else {
        animated_relative_height += (1 - animated_relative_height) * 0.5;
    }
}

void obj_popup_menu::on_draw_gui_end() {
    engine::Instance::on_draw_gui_end();
    engine::draw_set_alpha(1);
    const double h = animated_relative_height * (menu_y2 - menu_y1);
    const double cy = (menu_y1 + menu_y2) / 2;
    const double x1 = engine::round(menu_x1);
    const double y1 = engine::round(cy - h / 2);
    const double x2 = engine::round(menu_x2);
    const double y2 = engine::round(y1 + h);
    draw_nine_slice(spr_menu_panel, 0, x1 - padding, y1 - padding, x2 + padding, y2 + padding, 0, 0xFFFFFF, 1);
    if (const std::shared_ptr<Menu> held = menu)
        held->render(*CommonMenuController, menu_mouse_x, menu_mouse_y, x1, y1, x2, y2);
}

void obj_popup_menu::on_clean_up() {
    engine::Instance::on_clean_up();
    if (menu) {
        menu->free();
        menu.reset();
    }
}

}  // namespace qm
