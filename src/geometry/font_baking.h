// Baking an outlined copy of a font through the outline shader.
#pragma once

#include <optional>
#include <string_view>

namespace qm {

// Makes `new_name` from the known font `source_name` with an outline of `outline_colour` (a BGR colour)
// round every glyph. False (with a message from the text kit) when the source font is unknown.
bool scribble_custom_font_bake_outline(std::string_view source_name, std::string_view new_name, int outline_colour,
                                       bool smooth, std::optional<double> surface_size = std::nullopt);

}  // namespace qm
