/*
 * Averages the engine's frame rate and uncapped frame rate over ten samples and draws the two
 * rounded averages right-aligned near the top right of the GUI. on_step feeds accumulate each
 * step. Ten calls add samples and the next call publishes the averages and resets, so the averages
 * change every eleven steps and read 0 until the first window closes. text and text_colour read
 * only the published averages.
 */
#include "debug/obj_debug_fps_meter.h"

#include "engine/compare.h"
#include "engine/frame_rate.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/maths.h"
#include "engine/rvalue.h"
#include "engine/text/font.h"

namespace qm {

void obj_debug_fps_meter::on_create() {
    fps_cumulative = 0;
    fps_average = 0;
    fps_real_cumulative = 0;
    fps_real_average = 0;
    fps_cumulator_counter = 0;
}

void obj_debug_fps_meter::on_step() { accumulate(engine::fps(), engine::fps_real()); }

void obj_debug_fps_meter::accumulate(double fps, double fps_real) {
    // With 60 sampled ten times, the sum is 600. On the eleventh call the counter is 10, so this
    // branch is skipped and 600 / 10 = 60 is published.
    if (engine::lt(fps_cumulator_counter, kFpsMeterSamplesPerWindow)) {
        fps_cumulative += fps;
        fps_real_cumulative += fps_real;
        fps_cumulator_counter += 1;
        return;
    }
    fps_average = fps_cumulative / kFpsMeterSamplesPerWindow;
    fps_real_average = fps_real_cumulative / kFpsMeterSamplesPerWindow;
    fps_cumulative = 0;
    fps_real_cumulative = 0;
    fps_cumulator_counter = 0;
}

std::string obj_debug_fps_meter::text() const {
    return engine::RValue(engine::round(fps_average)).to_string() + "\n" +
           engine::RValue(engine::round(fps_real_average)).to_string();
}

int obj_debug_fps_meter::text_colour() const {
    // The low check comes first, so an average of 25 shows red however high the uncapped rate is.
    // Averages of 45 and 60 give yellow, because 60 is included. Averages of 45 and 61 give green.
    if (engine::lt(fps_average, 30)) return kFpsMeterLowColour;
    if (engine::le(fps_real_average, 60)) return kFpsMeterNoHeadroomColour;
    return kFpsMeterNormalColour;
}

// The state set here is left set for whatever draws next.
void obj_debug_fps_meter::on_draw_gui_end() {
    engine::draw_set_alpha(1);
    engine::draw_set_halign(engine::fa_right);
    engine::draw_set_valign(engine::fa_top);
    engine::draw_set_font(kFpsMeterFont);
    const double x = engine::display_get_gui_width() - 5;
    const double y = 20;
    const std::string t = text();
    engine::draw_set_colour(kFpsMeterBoxColour);
    // The box reaches 5 pixels left of the text and 2 pixels right of x, and starts 2 pixels above
    // the text.
    engine::draw_rectangle(x - engine::string_width(t) - 5, y - 2, x + 2, y + engine::string_height(t), false);
    engine::draw_set_colour(text_colour());
    engine::draw_text(x, y, t);
}

bool obj_debug_fps_meter::read_field(std::string_view name, engine::RValue& out) const {
    if (name == "fps_cumulative") out = fps_cumulative;
    else if (name == "fps_average") out = fps_average;
    else if (name == "fps_real_cumulative") out = fps_real_cumulative;
    else if (name == "fps_real_average") out = fps_real_average;
    else if (name == "fps_cumulator_counter") out = fps_cumulator_counter;
    else return false;
    return true;
}

void obj_debug_fps_meter::field_names(std::vector<std::string>& names) const {
    names.insert(names.end(), {"fps_cumulative", "fps_average", "fps_real_cumulative", "fps_real_average",
                               "fps_cumulator_counter"});
}

}  // namespace qm
