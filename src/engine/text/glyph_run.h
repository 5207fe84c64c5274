// Draws one run of glyphs of one face, for plain text and for text elements.
#pragma once

#include <string_view>

#include "engine/text/font_face.h"

namespace engine::text {

struct RunPlacement {
    // Transform of the whole text: local (lx, ly) goes to (ox + (lx*xs)*c + (ly*ys)*s, oy - (lx*xs)*s + (ly*ys)*c).
    double ox = 0, oy = 0, xscale = 1, yscale = 1, angle = 0;
};

struct RunColours {
    // Colours at the text block's corners (top-left, top-right, bottom-right, bottom-left), 0xBBGGRR.
    int c1 = 0xFFFFFF, c2 = 0xFFFFFF, c3 = 0xFFFFFF, c4 = 0xFFFFFF;
    double alpha = 1;
    // The block the corner colours span, in local coordinates.
    double left = 0, top = 0, width = 1, height = 1;
};

// Draws `text` with its pen starting at local (x, y), y at the line's top. `slant` shears it to the right.
// Returns the pen's advance. Draws nothing headless.
double draw_run(FontFace& face, std::u32string_view text, double x, double y, const RunPlacement& place,
                const RunColours& colours, bool slant = false);

}  // namespace engine::text
