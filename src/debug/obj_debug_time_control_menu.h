// The game-speed panel: a slider and preset lines that set the panel's own speed, and an "Enabled" checkbox
// under which the panel writes that speed into the running trial every Step (never into an auto-run trial). It
// is shown and stepped only while a trial exists, to the right of the debug-settings panel.
#pragma once

#include <string>

#include "debug/debug_panel.h"
#include "engine/rvalue.h"
#include "menu/menu_definition.h"

namespace qm {

class obj_debug_time_control_menu : public DebugPanel {
public:
    // Whether the panel's speed is written into the trial.
    bool enabled = false;
    // Trial ticks per Step: 0 stops, fractions carry over, a negative value runs the trial to its end at once.
    double game_speed = 1;

    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
    void field_names(std::vector<std::string>& names) const override;
};

// The slider's text for a speed: the percentage rounded down, then "%" (0.5 gives "50%"); "Infinite", the
// preset's name, for a negative speed.
std::string game_speed_percent_text(const engine::RValue& speed);

void register_obj_debug_time_control_menu();

}  // namespace qm
