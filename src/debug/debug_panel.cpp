#include "debug/debug_panel.h"

#include "engine/input/input.h"
#include "geometry/draw_helpers.h"
#include "menu/common_menu_configurations.h"

namespace qm {

void DebugPanel::build_menu(MenuDefinitionRef definition) {
    menu_definition = std::move(definition);
    menu = menu_definition->create_instance();
}

void DebugPanel::step_panel(double left, double top, double right) {
    mouse_xx = engine::device_mouse_x_to_gui(0);
    mouse_yy = engine::device_mouse_y_to_gui(0);
    x1 = left;
    y1 = top;
    x2 = right;
    y2 = y1 + menu->get_total_content_height(x2 - x1);
    // A hidden panel takes no hover and no click. The result is ignored: the panel's entries ask for nothing.
    if (visible) menu->step(*CommonMenuController, mouse_xx, mouse_yy, x1, y1, x2, y2);
}

void DebugPanel::draw_panel() {
    render_rectangle(x1, y1, x2, y2, kDebugPanelBackgroundColour, kDebugPanelBackgroundAlpha, false);
    menu->render(*CommonMenuController, mouse_xx, mouse_yy, x1, y1, x2, y2);
}

void DebugPanel::on_clean_up() {
    engine::Instance::on_clean_up();
    if (menu) menu->free();
}

}  // namespace qm
