// The text element of a value that an entry draws anew each frame (a float's, slider's or choice's value).
#pragma once

#include <memory>
#include <string_view>

#include "engine/text/text_element.h"

namespace qm {

// A new element of the text in the font and colour, aligned horizontally as asked and by its top, with the
// padding on its right. A fresh element each frame shares nothing with other drawers of the same text.
std::shared_ptr<engine::TextElement> __menu_value_element(std::string_view text, std::string_view font_name,
                                                           int colour, int halign, double right_padding = 0);

}  // namespace qm
