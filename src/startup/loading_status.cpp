#include "startup/loading_status.h"

#include <cmath>

#include "engine/gfx/graphics.h"
#include "engine/text/text_element.h"
#include "geometry/draw_helpers.h"
#include "startup/fonts.h"

namespace qm {

std::shared_ptr<obj_loading_status> LoadingStatus;

void obj_loading_status::on_draw_gui_end() {
    if (!text) return;
    const double cx = std::round(engine::display_get_gui_width() / 2.0);
    const double cy = std::round(engine::display_get_gui_height() / 2.0);

    // Laid out afresh each frame: the box follows the GUI size and the text's size, and nothing is cached.
    engine::TextElement element(*text);
    element.starting_format(FontConsoleMediumBoldOutlined, 0xDDDDDD).align(1, 1);
    render_rectangle(element.get_left(cx) - 30, element.get_top(cy) - 10, element.get_right(cx) + 30,
                     element.get_bottom(cy) + 10, 0x222222, 0.75, false);
    element.draw(cx, cy);
}

}  // namespace qm
