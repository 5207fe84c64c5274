// A room with two layers and the debug drawing objects registered over the object table for one test; drawing
// calls are recorded so the tests can see what a replay drew, and in which state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../trial/trial_test_support.h"
#include "debug/debug_draw_objects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "engine/text/font.h"

namespace qm::test {

inline engine::RoomDefinition debug_test_room(std::string name) {
    engine::RoomDefinition def;
    def.name = std::move(name);
    def.width = 640;
    def.height = 480;
    for (auto [layer_name, depth] : {std::pair{"Instances", 0.0}, std::pair{"Above", -100.0}}) {
        engine::Layer layer;
        layer.name = layer_name;
        layer.depth = depth;
        def.layers.push_back(layer);
    }
    return def;
}

struct DebugDrawWorld : ::testing::Test {
    // Keeps the table's classes to put back; the real classes are registered over them.
    ObjectScope scope{{engine::obj::obj_gizmos, engine::obj::obj_dbw_gizmos_drawer, engine::obj::obj_dbw_dud,
                       engine::obj::obj_debug_fps_meter}};

    DebugDrawWorld() {
        register_debug_draw_objects();
        engine::rooms_set({debug_test_room("rm_a"), debug_test_room("rm_b")});
        engine::room_enter(0);
        engine::draw_reset_state();
        engine::draw_set_halign(engine::fa_left);
        engine::draw_set_valign(engine::fa_top);
        engine::draw_set_font(-1);
        engine::draw_record_start();
    }
    ~DebugDrawWorld() override {
        engine::draw_record_stop();
        engine::display_set_gui_size(-1, -1);
        engine::draw_set_halign(engine::fa_left);
        engine::draw_set_valign(engine::fa_top);
        engine::draw_set_font(-1);
        engine::draw_reset_state();
    }

    // The drawing state that draws must leave alone, as one comparable value.
    struct DrawState {
        int colour, halign, valign, font;
        double alpha;
        bool operator==(const DrawState&) const = default;
    };
    static DrawState draw_state() {
        return {engine::draw_get_colour(), engine::draw_get_halign(), engine::draw_get_valign(),
                engine::draw_get_font(), engine::draw_get_alpha()};
    }
    static void set_draw_state(const DrawState& s) {
        engine::draw_set_colour(s.colour);
        engine::draw_set_halign(s.halign);
        engine::draw_set_valign(s.valign);
        engine::draw_set_font(s.font);
        engine::draw_set_alpha(s.alpha);
    }
};

}  // namespace qm::test
