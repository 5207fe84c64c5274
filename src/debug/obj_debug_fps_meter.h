// The frame-rate meter: the averages of the measured frame rate and of the uncapped frame rate over windows of
// ten steps, drawn at the top right of the GUI on a dark box, green normally, red when the frame rate is low and
// yellow when the uncapped rate leaves no headroom. It goes on averaging while hidden.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace qm {

inline constexpr int kFpsMeterSamplesPerWindow = 10;
inline constexpr int kFpsMeterFont = 1;
inline constexpr int kFpsMeterBoxColour = 0x0E0E0E;  // dark enough for the red of a low frame rate to read
inline constexpr int kFpsMeterNormalColour = 0x55DD55;
inline constexpr int kFpsMeterLowColour = 0x5555DD;
inline constexpr int kFpsMeterNoHeadroomColour = 0x55CCDD;

class obj_debug_fps_meter : public engine::Instance {
public:
    double fps_cumulative = 0;
    double fps_average = 0;
    double fps_real_cumulative = 0;
    double fps_real_average = 0;
    double fps_cumulator_counter = 0;

    void on_create() override;
    // Samples the engine's measured rates.
    void on_step() override;
    void on_draw_gui_end() override;

    // One step of averaging with these samples: ten steps add a sample each, the eleventh publishes the averages
    // and starts a new window without sampling.
    void accumulate(double fps, double fps_real);
    // "<round(fps_average)>\n<round(fps_real_average)>".
    std::string text() const;
    // The text colour the averages call for.
    int text_colour() const;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    void field_names(std::vector<std::string>& names) const override;
};

}  // namespace qm
