// The drawing state that the debug drawing objects change (colour, alpha, text alignments and font), saved when
// made and put back when it goes, also when drawing fails part way.
#pragma once

#include "engine/gfx/draw.h"
#include "engine/text/font.h"

namespace qm {

class SavedDrawState {
public:
    SavedDrawState()
        : colour_(engine::draw_get_colour()),
          alpha_(engine::draw_get_alpha()),
          halign_(engine::draw_get_halign()),
          valign_(engine::draw_get_valign()),
          font_(engine::draw_get_font()) {}
    ~SavedDrawState() {
        engine::draw_set_colour(colour_);
        engine::draw_set_alpha(alpha_);
        engine::draw_set_halign(halign_);
        engine::draw_set_valign(valign_);
        engine::draw_set_font(font_);
    }
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    int colour_;
    double alpha_;
    int halign_;
    int valign_;
    int font_;
};

}  // namespace qm
