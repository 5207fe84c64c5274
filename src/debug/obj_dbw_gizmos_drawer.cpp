#include "debug/obj_dbw_gizmos_drawer.h"

#include <cmath>

#include "debug/gizmos.h"
#include "debug/saved_draw_state.h"
#include "engine/compare.h"
#include "engine/gfx/draw.h"
#include "engine/instance_registry.h"
#include "engine/text/font.h"

namespace qm {

namespace {

// The command type a record's `type` names, matched by value; -1 for none of them.
int command_type(const engine::RValue& type) {
    if (!type.is_numeric()) return -1;
    const double t = type.to_real();
    for (int k = GIZMOS_DRAW_LINE; k <= GIZMOS_DRAW_SET_FONT; ++k)
        if (engine::eq(t, k)) return k;
    return -1;
}

double num(const engine::Struct& r, const char* field) { return r.get(field).to_real(); }
int whole(const engine::Struct& r, const char* field) { return static_cast<int>(r.get(field).to_int64()); }
bool flag(const engine::Struct& r, const char* field) { return r.get(field).truthy(); }

void perform(const engine::Struct& r) {
    switch (command_type(r.get("type"))) {
        case GIZMOS_DRAW_LINE:
            engine::draw_line(num(r, "x1"), num(r, "y1"), num(r, "x2"), num(r, "y2"));
            break;
        case GIZMOS_DRAW_LINE_COLOR:
            engine::draw_line_colour(num(r, "x1"), num(r, "y1"), num(r, "x2"), num(r, "y2"), whole(r, "col1"),
                                     whole(r, "col2"));
            break;
        case GIZMOS_DRAW_CIRCLE:
            engine::draw_circle(num(r, "x"), num(r, "y"), num(r, "radius"), flag(r, "outline"));
            break;
        case GIZMOS_DRAW_RECTANGLE:
            engine::draw_rectangle(num(r, "x1"), num(r, "y1"), num(r, "x2"), num(r, "y2"), flag(r, "outline"));
            break;
        case GIZMOS_DRAW_TRIANGLE:
            engine::draw_triangle(num(r, "x1"), num(r, "y1"), num(r, "x2"), num(r, "y2"), num(r, "x3"),
                                  num(r, "y3"), flag(r, "outline"));
            break;
        case GIZMOS_DRAW_TEXT:
            engine::draw_text(num(r, "x"), num(r, "y"), r.get("string").to_string());
            break;
        case GIZMOS_DRAW_SPRITE:
            engine::draw_sprite(whole(r, "sprite"), num(r, "subimg"), num(r, "x"), num(r, "y"));
            break;
        case GIZMOS_DRAW_SET_COLOR: engine::draw_set_colour(whole(r, "color")); break;
        case GIZMOS_DRAW_SET_ALPHA: engine::draw_set_alpha(num(r, "alpha")); break;
        case GIZMOS_DRAW_SET_HALIGN: engine::draw_set_halign(whole(r, "halign")); break;
        case GIZMOS_DRAW_SET_VALIGN: engine::draw_set_valign(whole(r, "valign")); break;
        case GIZMOS_DRAW_SET_FONT: engine::draw_set_font(whole(r, "font")); break;
        default: break;  // not a command type: skipped, and emptied with the rest
    }
}

}  // namespace

void obj_dbw_gizmos_drawer::on_create() {
    gizmos = engine::noone;
    _draw_commands.clear();
}

void obj_dbw_gizmos_drawer::on_draw() {
    if (_draw_commands.empty()) return;
    // The queue is emptied and the state restored even when a record holds a value that cannot be drawn, so one
    // bad record costs one error, not one every frame.
    struct Emptier {
        std::vector<engine::RValue>& queue;
        ~Emptier() { queue.clear(); }
    } emptier{_draw_commands};
    const SavedDrawState saved;

    // A drawer whose state object has gone (or was never set) starts from the state object's Create values.
    if (const auto state = engine::instance_get_as<obj_gizmos>(gizmos)) {
        engine::draw_set_alpha(state->default_alpha);
        engine::draw_set_colour(state->default_color);
        engine::draw_set_halign(state->default_halign);
        engine::draw_set_valign(state->default_valign);
        engine::draw_set_font(state->default_font);
    } else {
        engine::draw_set_alpha(1);
        engine::draw_set_colour(engine::c_white);
        engine::draw_set_halign(engine::fa_left);
        engine::draw_set_valign(engine::fa_top);
        engine::draw_set_font(-1);
    }

    const std::size_t n = _draw_commands.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::RValue& record = _draw_commands[i];
        if (record.is_struct()) perform(record.struct_value());
    }
}

}  // namespace qm
