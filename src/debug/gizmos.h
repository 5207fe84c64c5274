// Gizmos: debug drawing that any code can queue for one frame, in room coordinates, at the depth of a chosen
// room layer. `gizmos_set_target_layer` names the layer once; each builder then appends one command record to the
// queue of that layer's drawer (obj_dbw_gizmos_drawer), which replays and empties it in its Draw handler. Code
// that wants a gizmo to stay on screen queues it again every step. The shared state is the obj_gizmos instance
// the debug tools create; without one, or without a live target drawer, the builders still return normally and
// nothing is drawn.
#pragma once

#include <map>
#include <string_view>

#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

// The command types, as stored in a command record's `type` field.
enum GIZMOS_DRAW_COMMAND : int {
    GIZMOS_DRAW_LINE = 0,
    GIZMOS_DRAW_LINE_COLOR = 1,
    GIZMOS_DRAW_CIRCLE = 2,
    GIZMOS_DRAW_RECTANGLE = 3,
    GIZMOS_DRAW_TRIANGLE = 4,
    GIZMOS_DRAW_TEXT = 5,
    GIZMOS_DRAW_SPRITE = 6,
    GIZMOS_DRAW_SET_COLOR = 7,
    GIZMOS_DRAW_SET_ALPHA = 8,
    GIZMOS_DRAW_SET_HALIGN = 9,
    GIZMOS_DRAW_SET_VALIGN = 10,
    GIZMOS_DRAW_SET_FONT = 11,
};

// The gizmo state object: the drawing state every replay starts from, one drawer per targeted layer, and the
// drawer that receives new commands. It draws nothing itself.
class obj_gizmos : public engine::Instance {
public:
    double default_alpha = 1;
    int default_color = 0xFFFFFF;
    int default_halign = 0;
    int default_valign = 0;
    int default_font = -1;
    // Layer id -> the drawer made for that layer (which may since have ceased to exist).
    std::map<engine::LayerId, engine::InstanceId> _drawers_per_layer;
    engine::InstanceId _target_drawer = engine::noone;

    void on_create() override;
    void on_clean_up() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
    void field_names(std::vector<std::string>& names) const override;
};

// Makes the drawer of the layer (a name of the current room's layer, or a layer id) the target of the commands
// queued from now on, creating the drawer on first use or when the one made before no longer exists. A layer the
// current room does not have gets no drawer: the target becomes none (commands go nowhere) and the first such
// call for that layer is reported in the log.
void gizmos_set_target_layer(std::string_view layer_name);
void gizmos_set_target_layer(engine::LayerId layer);

// Appends a new record whose only field is `type` to the queue of the first obj_gizmos instance's live target
// drawer and returns it (a struct value, shared with the queue); with no live target, returns the one shared
// record that is never queued. The builders call it.
engine::RValue gizmos_push_draw_command(engine::RValue type);

// The record the builders write into when there is nowhere to queue; made on first use, never drawn.
engine::RValue gizmos_dummy_command();

// The builders: each queues one command and stores its arguments under the field names given, in order. An
// argument left out is stored as undefined.
void gizmos_draw_line(engine::RValue x1 = {}, engine::RValue y1 = {}, engine::RValue x2 = {}, engine::RValue y2 = {});
void gizmos_draw_line_color(engine::RValue x1 = {}, engine::RValue y1 = {}, engine::RValue x2 = {},
                            engine::RValue y2 = {}, engine::RValue col1 = {}, engine::RValue col2 = {});
void gizmos_draw_circle(engine::RValue x = {}, engine::RValue y = {}, engine::RValue radius = {},
                        engine::RValue outline = {});
void gizmos_draw_rectangle(engine::RValue x1 = {}, engine::RValue y1 = {}, engine::RValue x2 = {},
                           engine::RValue y2 = {}, engine::RValue outline = {});
void gizmos_draw_triangle(engine::RValue x1 = {}, engine::RValue y1 = {}, engine::RValue x2 = {},
                          engine::RValue y2 = {}, engine::RValue x3 = {}, engine::RValue y3 = {},
                          engine::RValue outline = {});
// `string` is stored as given and drawn as its text form.
void gizmos_draw_text(engine::RValue x = {}, engine::RValue y = {}, engine::RValue string = {});
void gizmos_draw_sprite(engine::RValue sprite = {}, engine::RValue subimg = {}, engine::RValue x = {},
                        engine::RValue y = {});
void gizmos_draw_set_color(engine::RValue color = {});
void gizmos_draw_set_alpha(engine::RValue alpha = {});
void gizmos_draw_set_halign(engine::RValue halign = {});
void gizmos_draw_set_valign(engine::RValue valign = {});
void gizmos_draw_set_font(engine::RValue font = {});

}  // namespace qm
