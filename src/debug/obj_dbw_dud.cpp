/*
 * Shows lines of debug text for one frame. dud_show_text appends the text to every instance's
 * `_lines`; on_step drops them while the instance is hidden; on_draw_gui_end joins them with
 * block_text, places the block with anchor_point, draws it and clears the lines. The drawing
 * settings are applied inside a SavedDrawState scope for the text call alone.
 */
#include "debug/obj_dbw_dud.h"

#include "debug/saved_draw_state.h"
#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/instance_registry.h"
#include "engine/maths.h"
#include "engine/object_table.h"
#include "engine/text/font.h"

namespace qm {

// Resets to the same values as the in-class initializers.
void obj_dbw_dud::on_create() {
    alpha = 1;
    color = 0xFFFFFF;
    halign = 0;
    valign = 0;
    font = -1;
    offset_x = 0;
    offset_y = 0;
    anchor = 0;
    top_to_bottom = true;
    _lines.clear();
}

// Hidden, nothing is drawn; dropping the lines here keeps them from gathering until it is shown again.
void obj_dbw_dud::on_step() {
    if (!visible) _lines.clear();
}

std::string obj_dbw_dud::block_text() const {
    std::string text;
    const std::size_t n = _lines.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Example: lines "a", "b", "c" with top_to_bottom false give "c\na\n" reversed fully as
        // "c\nb\na\n".
        text += _lines[top_to_bottom ? i : n - 1 - i];
        text += '\n';
    }
    return text;
}

void obj_dbw_dud::anchor_point(double w, double h, double& x, double& y) const {
    x = 0;
    y = 0;
    // The right and bottom points lie one pixel inside the edge.
    const double cx = w / 2, cy = h / 2, right = w - 1, bottom = h - 1;
    const double points[9][2] = {{0, 0},  {cx, 0},  {right, 0},  {0, cy},     {cx, cy},
                                 {right, cy}, {0, bottom}, {cx, bottom}, {right, bottom}};
    for (int k = 0; k < 9; ++k) {
        // An anchor equal to none of 0 to 8, such as 2.5 or 12, keeps (0, 0), the top left.
        if (engine::eq(anchor, k)) {
            x = points[k][0];
            y = points[k][1];
            break;
        }
    }
    // Offsets are added before rounding, so an offset_x of 0.4 at x 0 still rounds to 0.
    x = engine::round(x + offset_x);
    y = engine::round(y + offset_y);
}

void obj_dbw_dud::on_draw_gui_end() {
    const std::string text = block_text();
    double x = 0, y = 0;
    anchor_point(engine::display_get_gui_width(), engine::display_get_gui_height(), x, y);

    {
        // The settings below stay within this block; the saved state is put back as the block
        // ends.
        const SavedDrawState saved;
        engine::draw_set_alpha(alpha);
        engine::draw_set_colour(color);
        engine::draw_set_halign(halign);
        engine::draw_set_valign(valign);
        engine::draw_set_font(font);
        engine::draw_text(x, y, text);
    }
    // Each line is drawn in one frame only, so text meant to stay must be given every step.
    _lines.clear();
}

bool obj_dbw_dud::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "alpha") out = alpha;
    else if (name == "color") out = color;
    else if (name == "halign") out = halign;
    else if (name == "valign") out = valign;
    else if (name == "font") out = font;
    else if (name == "offset_x") out = offset_x;
    else if (name == "offset_y") out = offset_y;
    else if (name == "anchor") out = anchor;
    else if (name == "top_to_bottom") out = top_to_bottom;
    else return false;
    return true;
}

bool obj_dbw_dud::write_field(std::string_view name, const engine::RValue& value) {
    if (name == "alpha") alpha = value.to_real();
    else if (name == "color") color = static_cast<int>(value.to_int64());
    else if (name == "halign") halign = static_cast<int>(value.to_int64());
    else if (name == "valign") valign = static_cast<int>(value.to_int64());
    else if (name == "font") font = static_cast<int>(value.to_int64());
    else if (name == "offset_x") offset_x = value.to_real();
    else if (name == "offset_y") offset_y = value.to_real();
    else if (name == "anchor") anchor = value.to_real();
    else if (name == "top_to_bottom") top_to_bottom = value.truthy();
    else return false;
    return true;
}

void obj_dbw_dud::field_names(std::vector<std::string>& names) const {
    names.insert(names.end(), {"alpha", "color", "halign", "valign", "font", "offset_x", "offset_y", "anchor",
                               "top_to_bottom"});
}

// The value is turned into text once and the same text goes to every instance.
void dud_show_text(const engine::RValue& value) {
    const std::string text = value.to_string();
    engine::with_instances(engine::obj::obj_dbw_dud, [&](engine::Instance& inst) {
        if (auto* dud = dynamic_cast<obj_dbw_dud*>(&inst)) dud->_lines.push_back(text);
    });
}

}  // namespace qm
