/*
 * Bakes an outlined copy of a font: puts the outline colour into the outline shader's uniform,
 * then hands that shader's index to the text kit's bake.
 */
#include "geometry/font_baking.h"

#include "engine/gfx/shader.h"
#include "engine/maths.h"
#include "engine/text/text_element.h"

namespace qm {

namespace {
constexpr int kOutlineShader = 6;
}  // namespace

// The colour is set while the shader is current and the shader is then reset, so the uniform
// already holds the colour when the bake uses the shader. Without a size, the bake surface is
// 2048.
bool scribble_custom_font_bake_outline(std::string_view source_name, std::string_view new_name, int outline_colour,
                                       bool smooth, std::optional<double> surface_size) {
    // The uniform handle is looked up once and kept for later bakes.
    static const int outline_uniform = engine::shader_get_uniform(kOutlineShader, "u_vOutlineColor");
    engine::shader_set(kOutlineShader);
    engine::shader_set_uniform_f(outline_uniform, {engine::colour_get_red(outline_colour) / 255.0,
                                                   engine::colour_get_green(outline_colour) / 255.0,
                                                   engine::colour_get_blue(outline_colour) / 255.0});
    engine::shader_reset();
    return engine::scribble_font_bake_shader(source_name, new_name, kOutlineShader, 0, 1, 1, 1, 1, 0, smooth,
                                             surface_size.value_or(2048));
}

}  // namespace qm
