// The root of the debug tools: made once at start-up, it turns on message boxes for logged warnings and errors,
// makes the six tools (gizmo state, on-screen text, world visualiser, debug-settings panel, game-speed panel and
// frame-rate meter) and shows or hides them all together on Ctrl+D. The tools live for the whole run.
#pragma once

#include "engine/instance.h"

namespace qm {

class obj_debug : public engine::Instance {
public:
    engine::InstanceId gizmos = engine::noone;
    engine::InstanceId dud = engine::noone;
    engine::InstanceId visualizer = engine::noone;
    engine::InstanceId debug_menu = engine::noone;
    engine::InstanceId time_control_menu = engine::noone;
    engine::InstanceId fps_meter = engine::noone;
    // Whether the tools are shown; they start shown.
    bool debugToolsVisible = true;

    void on_create() override;
    void on_step() override;
};

void register_obj_debug();

}  // namespace qm
