/*
 * Implements gizmo queueing: the obj_gizmos state object and its fields by name, the choice of a
 * target drawer per layer, and the builders. gizmos_set_target_layer resolves a layer, reuses or
 * creates that layer's drawer through `_drawers_per_layer`, and sets `_target_drawer` on each
 * obj_gizmos instance. Each builder goes through `queue`, which calls gizmos_push_draw_command to
 * append a record to the first live target's `_draw_commands` and then stores the arguments on
 * that record. With no live target, the arguments are written onto one shared dummy record that no
 * drawer ever sees.
 */
#include "debug/gizmos.h"

#include <set>
#include <string>
#include <utility>

#include "debug/obj_dbw_gizmos_drawer.h"
#include "engine/instance_registry.h"
#include "engine/layer.h"
#include "engine/object_table.h"
#include "util/logger.h"

namespace qm {

namespace {

// The shared record lives in a function-local static; it starts undefined and becomes a record the
// first time gizmos_push_draw_command or gizmos_dummy_command runs.
engine::RValue& dummy_command() {
    static engine::RValue dummy;
    return dummy;
}

// A layer that the current room does not have is reported once per name or id, not every time code targets it.
void report_missing_layer(const std::string& what) {
    // The set lasts for the whole program, so a name reported in one room is not reported again in
    // later rooms.
    static std::set<std::string> reported;
    // insert's second member is false when the text was already in the set.
    if (!reported.insert(what).second) return;
    log("Gizmos: the current room has no layer " + what + "; gizmos targeted at it are not drawn.");
}

// `what` is used only in the log message; the layer change applies to every obj_gizmos instance,
// not just one.
void target_layer(engine::LayerId layer, const std::string& what) {
    const bool exists = engine::layer_exists(layer);
    if (!exists) report_missing_layer(what);
    engine::with_instances(engine::obj::obj_gizmos, [&](engine::Instance& inst) {
        auto* gizmos = dynamic_cast<obj_gizmos*>(&inst);
        if (!gizmos) return;
        // Only the target is cleared; drawers already stored for other layers stay in the map.
        if (!exists) {
            gizmos->_target_drawer = engine::noone;
            return;
        }
        auto found = gizmos->_drawers_per_layer.find(layer);
        // A new drawer is made when the layer has no entry yet, or when its stored drawer no
        // longer exists, for example after it left with an earlier room.
        if (found == gizmos->_drawers_per_layer.end() || !engine::instance_exists(found->second)) {
            // The drawer is placed on the layer itself, so its Draw handler runs at that layer's
            // depth.
            auto drawer = engine::instance_create_on_layer(0, 0, layer, engine::obj::obj_dbw_gizmos_drawer);
            if (auto* typed = dynamic_cast<obj_dbw_gizmos_drawer*>(drawer.get())) typed->gizmos = gizmos->id();
            gizmos->_drawers_per_layer[layer] = drawer->id();
        }
        // The map now holds a live drawer for the layer, whether it was found or just stored.
        gizmos->_target_drawer = gizmos->_drawers_per_layer[layer];
    });
}

// Queues a command of `type` and stores the arguments under their names, in order.
void queue(int type, std::initializer_list<std::pair<const char*, const engine::RValue*>> fields) {
    // The returned record shares its struct with the queued one, so the fields set here land in
    // the queue.
    const engine::RValue record = gizmos_push_draw_command(engine::RValue::int64(type));
    engine::Struct& s = record.struct_value();
    // Fields are stored in the order the builder lists them.
    for (const auto& [name, value] : fields) s.set(name, *value);
}

}  // namespace

// Resets the state to the same values the in-class initializers give.
void obj_gizmos::on_create() {
    default_alpha = 1;
    default_color = 0xFFFFFF;
    default_halign = 0;
    default_valign = 0;
    default_font = -1;
    _drawers_per_layer.clear();
    _target_drawer = engine::noone;
}

// The drawers are left alone: they go with their layer's room.
void obj_gizmos::on_clean_up() { _drawers_per_layer.clear(); }

// `_target_drawer` is exposed as a real number; an unknown name gives false and leaves `out`
// untouched.
bool obj_gizmos::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "default_alpha") out = default_alpha;
    else if (name == "default_color") out = default_color;
    else if (name == "default_halign") out = default_halign;
    else if (name == "default_valign") out = default_valign;
    else if (name == "default_font") out = default_font;
    else if (name == "_target_drawer") out = static_cast<double>(_target_drawer);
    else return false;
    return true;
}

// `_target_drawer` can be read but not written here: writing it returns false. Integer fields are
// truncated through to_int64.
bool obj_gizmos::write_field(std::string_view name, const engine::RValue& value) {
    if (name == "default_alpha") default_alpha = value.to_real();
    else if (name == "default_color") default_color = static_cast<int>(value.to_int64());
    else if (name == "default_halign") default_halign = static_cast<int>(value.to_int64());
    else if (name == "default_valign") default_valign = static_cast<int>(value.to_int64());
    else if (name == "default_font") default_font = static_cast<int>(value.to_int64());
    else return false;
    return true;
}

// Lists the same six names read_field accepts, `_target_drawer` included.
void obj_gizmos::field_names(std::vector<std::string>& names) const {
    names.insert(names.end(), {"default_alpha", "default_color", "default_halign", "default_valign", "default_font",
                               "_target_drawer"});
}

// The name is quoted for the log, e.g. "HUD" becomes "\"HUD\"", so the report reads layer "HUD".
void gizmos_set_target_layer(std::string_view layer_name) {
    std::string what = "\"";
    what.append(layer_name);
    what += '"';
    target_layer(engine::layer_get_id(layer_name), what);
}

// An id is logged as its number, e.g. layer 5 is reported as 5.
void gizmos_set_target_layer(engine::LayerId layer) { target_layer(layer, std::to_string(layer)); }

// Only the first existing obj_gizmos instance with a live target drawer receives the record;
// instances whose target is none or gone are skipped, so a later instance may get it instead.
engine::RValue gizmos_push_draw_command(engine::RValue type) {
    if (dummy_command().is_undefined()) dummy_command() = engine::RValue::record();
    for (const auto& inst : engine::instances_of(engine::obj::obj_gizmos)) {
        const auto* gizmos = dynamic_cast<const obj_gizmos*>(inst.get());
        if (!inst->exists() || !gizmos) continue;
        auto drawer = engine::instance_get_as<obj_dbw_gizmos_drawer>(gizmos->_target_drawer);
        if (!drawer) continue;
        engine::RValue record = engine::RValue::record();
        record.struct_value().set("type", std::move(type));
        drawer->_draw_commands.push_back(record);
        return record;
    }
    // No live target: the builder then writes its arguments into the dummy record, which is never
    // drawn.
    return dummy_command();
}

// Same lazy set-up as in gizmos_push_draw_command, so either call can be first.
engine::RValue gizmos_dummy_command() {
    if (dummy_command().is_undefined()) dummy_command() = engine::RValue::record();
    return dummy_command();
}

// Each builder passes pointers to its own by-value parameters; `queue` uses them only before
// returning. The field names are the ones the drawer reads back.
void gizmos_draw_line(engine::RValue x1, engine::RValue y1, engine::RValue x2, engine::RValue y2) {
    queue(GIZMOS_DRAW_LINE, {{"x1", &x1}, {"y1", &y1}, {"x2", &x2}, {"y2", &y2}});
}
void gizmos_draw_line_color(engine::RValue x1, engine::RValue y1, engine::RValue x2, engine::RValue y2,
                            engine::RValue col1, engine::RValue col2) {
    queue(GIZMOS_DRAW_LINE_COLOR,
          {{"x1", &x1}, {"y1", &y1}, {"x2", &x2}, {"y2", &y2}, {"col1", &col1}, {"col2", &col2}});
}
void gizmos_draw_circle(engine::RValue x, engine::RValue y, engine::RValue radius, engine::RValue outline) {
    queue(GIZMOS_DRAW_CIRCLE, {{"x", &x}, {"y", &y}, {"radius", &radius}, {"outline", &outline}});
}
void gizmos_draw_rectangle(engine::RValue x1, engine::RValue y1, engine::RValue x2, engine::RValue y2,
                           engine::RValue outline) {
    queue(GIZMOS_DRAW_RECTANGLE, {{"x1", &x1}, {"y1", &y1}, {"x2", &x2}, {"y2", &y2}, {"outline", &outline}});
}
void gizmos_draw_triangle(engine::RValue x1, engine::RValue y1, engine::RValue x2, engine::RValue y2,
                          engine::RValue x3, engine::RValue y3, engine::RValue outline) {
    queue(GIZMOS_DRAW_TRIANGLE, {{"x1", &x1}, {"y1", &y1}, {"x2", &x2}, {"y2", &y2}, {"x3", &x3}, {"y3", &y3},
                                 {"outline", &outline}});
}
void gizmos_draw_text(engine::RValue x, engine::RValue y, engine::RValue string) {
    queue(GIZMOS_DRAW_TEXT, {{"x", &x}, {"y", &y}, {"string", &string}});
}
void gizmos_draw_sprite(engine::RValue sprite, engine::RValue subimg, engine::RValue x, engine::RValue y) {
    queue(GIZMOS_DRAW_SPRITE, {{"sprite", &sprite}, {"subimg", &subimg}, {"x", &x}, {"y", &y}});
}
// The setters queue state changes that affect only the commands after them in the same replay,
// since each replay starts from the defaults.
void gizmos_draw_set_color(engine::RValue color) { queue(GIZMOS_DRAW_SET_COLOR, {{"color", &color}}); }
void gizmos_draw_set_alpha(engine::RValue alpha) { queue(GIZMOS_DRAW_SET_ALPHA, {{"alpha", &alpha}}); }
void gizmos_draw_set_halign(engine::RValue halign) { queue(GIZMOS_DRAW_SET_HALIGN, {{"halign", &halign}}); }
void gizmos_draw_set_valign(engine::RValue valign) { queue(GIZMOS_DRAW_SET_VALIGN, {{"valign", &valign}}); }
void gizmos_draw_set_font(engine::RValue font) { queue(GIZMOS_DRAW_SET_FONT, {{"font", &font}}); }

}  // namespace qm
