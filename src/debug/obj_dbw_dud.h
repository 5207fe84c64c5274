// On-screen debug text: lines that code gives with `dud_show_text` during a frame are drawn as one block at one
// of nine anchor points of the GUI at the end of the frame's GUI drawing, then forgotten; text that is to stay
// on screen is given again every step. While the object is hidden its lines are dropped at every step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/instance.h"
#include "engine/rvalue.h"

namespace qm {

class obj_dbw_dud : public engine::Instance {
public:
    // Settings any code may change; they apply at the next drawing.
    double alpha = 1;
    int color = 0xFFFFFF;
    int halign = 0;  // of the block at its anchor point: 0 left, 1 centre, 2 right
    int valign = 0;  // 0 top, 1 middle, 2 bottom
    int font = -1;   // -1: the default font
    double offset_x = 0;
    double offset_y = 0;
    // 0 top left, 1 top centre, 2 top right, 3 middle left, 4 centre, 5 middle right, 6 bottom left,
    // 7 bottom centre, 8 bottom right; any other value top left.
    double anchor = 0;
    // True: lines in the order given; false: the newest line first.
    bool top_to_bottom = true;
    // The lines given since the last drawing, oldest first.
    std::vector<std::string> _lines;

    void on_create() override;
    void on_step() override;
    void on_draw_gui_end() override;

    // The block as drawn: every line followed by "\n", in the order `top_to_bottom` gives.
    std::string block_text() const;
    // The rounded GUI point the block is drawn at, for a GUI of w by h.
    void anchor_point(double w, double h, double& x, double& y) const;

protected:
    bool read_field(std::string_view name, engine::RValue& out) const override;
    bool write_field(std::string_view name, const engine::RValue& value) override;
    void field_names(std::vector<std::string>& names) const override;
};

// Appends the text form of `value` to the lines of every obj_dbw_dud instance; with none it does nothing.
void dud_show_text(const engine::RValue& value);

}  // namespace qm
