#include "debug/obj_debug_time_control_menu.h"

#include <cmath>
#include <vector>

#include "engine/compare.h"
#include "engine/object_table.h"
#include "menu/menu_shorthands.h"
#include "trial/obj_trial.h"

namespace qm {

namespace {

constexpr double kSliderMin = 0;
constexpr double kSliderMax = 10;
constexpr double kSliderIncrement = 0.1;
// Products such as 0.29 × 100 land just below the whole number they stand for; the platform's comparison
// tolerance keeps them from showing one percent less.
constexpr double kPercentTolerance = 0.00001;

}  // namespace

std::string game_speed_percent_text(const engine::RValue& speed) {
    // A negative speed runs the trial to its end at once: the "Infinite" preset, not a percentage.
    if (engine::lt(speed.to_real(), 0)) return "Infinite";
    return engine::RValue(std::floor(speed.to_real() * 100 + kPercentTolerance)).to_string() + "%";
}

void obj_debug_time_control_menu::on_create() {
    DebugPanel::on_create();
    enabled = false;
    game_speed = 1;
    const auto self = engine::RValue(static_cast<double>(id()));
    const auto set_speed = [this](double value) {
        return [this, value] {
            game_speed = value;
            return MENU_RESULT_NONE;
        };
    };
    const struct {
        const char* label;
        double speed;
    } presets[] = {{"0%", 0}, {"50%", 0.5}, {"100%", 1}, {"200%", 2}, {"1000%", 10}, {"10000%", 100}, {"Infinite", -1}};

    std::vector<MenuEntryDefinitionRef> body;
    body.push_back(ME_sub_heading("Game speed"));
    body.push_back(ME_slider(
        " ", kSliderMin, kSliderMax, kSliderIncrement, [this] { return engine::RValue(game_speed); },
        [this](const engine::RValue& value) {
            game_speed = value.to_real();
            return MENU_RESULT_NONE;
        },
        game_speed_percent_text, [] { return trial_exists(); }));
    body.push_back(ME_field_bool("Enabled", self, "enabled"));
    for (const auto& preset : presets) body.push_back(ME_function(preset.label, set_speed(preset.speed)));
    build_menu(std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{}, std::move(body),
                                                std::vector<MenuEntryDefinitionRef>{}));
}

void obj_debug_time_control_menu::on_step() {
    DebugPanel::on_step();
    if (!trial_exists()) return;
    // Written on every Step, also while the panel is hidden; the trial steps first, so the speed counts from the
    // next frame's ticks.
    if (!Trial->is_auto_run && enabled) Trial->game_speed = game_speed;
    step_panel(kGameSpeedPanelLeft, kGameSpeedPanelTop, kGameSpeedPanelRight);
}

void obj_debug_time_control_menu::on_draw_gui_end() {
    DebugPanel::on_draw_gui_end();
    if (!trial_exists()) return;
    draw_panel();
}

bool obj_debug_time_control_menu::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "enabled") out = enabled;
    else if (name == "game_speed") out = game_speed;
    else return false;
    return true;
}

bool obj_debug_time_control_menu::write_field(std::string_view name, const engine::RValue& value) {
    if (name == "enabled") enabled = value.truthy();
    else if (name == "game_speed") game_speed = value.to_real();
    else return false;
    return true;
}

void obj_debug_time_control_menu::field_names(std::vector<std::string>& names) const {
    names.emplace_back("enabled");
    names.emplace_back("game_speed");
}

void register_obj_debug_time_control_menu() {
    engine::object_register<obj_debug_time_control_menu>(engine::obj::obj_debug_time_control_menu);
}

}  // namespace qm
