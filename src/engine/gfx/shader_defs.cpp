#include "engine/gfx/shader_defs.h"

namespace engine::gfx {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_col;
uniform vec4 u_proj;
out vec2 v_uv;
out vec4 v_col;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_col = a_col;
}
)";

const char* kDefault = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_texture;
out vec4 frag;
void main() { frag = texture(u_texture, v_uv) * v_col; }
)";

// Shader 1: the sprite with an outline in u_color on the transparent texels next to its shape.
const char* kOuterOutline = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_texture;
uniform vec2 u_texelSize;
uniform vec3 u_color;
out vec4 frag;
void main() {
    vec4 t = texture(u_texture, v_uv);
    float n = max(max(texture(u_texture, v_uv + vec2(u_texelSize.x, 0.0)).a,
                      texture(u_texture, v_uv - vec2(u_texelSize.x, 0.0)).a),
                  max(texture(u_texture, v_uv + vec2(0.0, u_texelSize.y)).a,
                      texture(u_texture, v_uv - vec2(0.0, u_texelSize.y)).a));
    if (t.a < 0.5 && n >= 0.5) frag = vec4(u_color, v_col.a);
    else frag = t * v_col;
}
)";

// Shader 2: one pass of a separable Gaussian blur; u_direction is (1,0) then (0,1). The caller gives the taps
// for g_Radius: the centre's weight, then pairs of texels folded into one linear-filtered fetch on each side.
const char* kBlur = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_texture;
uniform vec2 u_vTexel;
uniform vec2 u_direction;
uniform float g_Radius;
uniform float u_taps;
uniform float u_offsets[32];
uniform float u_weights[32];
out vec4 frag;
void main() {
    vec2 step = u_direction * u_vTexel;
    vec4 sum = texture(u_texture, v_uv) * u_weights[0];
    int taps = int(u_taps);
    for (int i = 1; i < taps; ++i) {
        vec2 offset = step * u_offsets[i];
        sum += (texture(u_texture, v_uv + offset) + texture(u_texture, v_uv - offset)) * u_weights[i];
    }
    frag = sum * v_col;
}
)";

// Shader 5: an outline in u_color along the inside edge of the shape, limited to the sprite's own texture
// region; with u_onlyOutline 1 the rest of the sprite is left out.
const char* kInnerOutline = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_texture;
uniform vec2 u_texelSize;
uniform vec2 u_textureUvTopLeft;
uniform vec2 u_textureUvBottomRight;
uniform vec3 u_color;
uniform int u_onlyOutline;
out vec4 frag;
float alpha_at(vec2 p) {
    if (p.x < u_textureUvTopLeft.x || p.y < u_textureUvTopLeft.y ||
        p.x > u_textureUvBottomRight.x || p.y > u_textureUvBottomRight.y) return 0.0;
    return texture(u_texture, p).a;
}
void main() {
    vec4 t = texture(u_texture, v_uv);
    float n = min(min(alpha_at(v_uv + vec2(u_texelSize.x, 0.0)), alpha_at(v_uv - vec2(u_texelSize.x, 0.0))),
                  min(alpha_at(v_uv + vec2(0.0, u_texelSize.y)), alpha_at(v_uv - vec2(0.0, u_texelSize.y))));
    if (t.a >= 0.5 && n < 0.5) frag = vec4(u_color, v_col.a);
    else if (u_onlyOutline == 1) frag = vec4(0.0);
    else frag = t * v_col;
}
)";

// Shader 6: four-direction outline for baking outlined fonts: the glyph over its outline in u_vOutlineColor.
const char* kOutlineBake = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_texture;
uniform vec3 u_vOutlineColor;
uniform vec2 u_vTexel;
out vec4 frag;
void main() {
    vec4 t = texture(u_texture, v_uv);
    float n = max(max(texture(u_texture, v_uv + vec2(u_vTexel.x, 0.0)).a,
                      texture(u_texture, v_uv - vec2(u_vTexel.x, 0.0)).a),
                  max(texture(u_texture, v_uv + vec2(0.0, u_vTexel.y)).a,
                      texture(u_texture, v_uv - vec2(0.0, u_vTexel.y)).a));
    float a = max(t.a, n);
    vec3 rgb = mix(u_vOutlineColor, t.rgb, a > 0.0 ? t.a / a : 0.0);
    frag = vec4(rgb, a) * v_col;
}
)";

// Shader 7: every covered texel in the flat colour u_color (0xBBGGRR), keeping the texture's alpha.
const char* kColorFill = R"(#version 330 core
in vec2 v_uv;
in vec4 v_col;
uniform sampler2D u_texture;
uniform int u_color;
out vec4 frag;
void main() {
    vec4 t = texture(u_texture, v_uv);
    vec3 c = vec3(float(u_color & 255), float((u_color >> 8) & 255), float((u_color >> 16) & 255)) / 255.0;
    frag = vec4(c, t.a * v_col.a);
}
)";

}  // namespace

const std::vector<ShaderDef>& shader_defs() {
    static const std::vector<ShaderDef> defs = {
        {0, "sh_passthrough", kDefault, {}},
        {1, "sh_outline_outer", kOuterOutline, {{"u_texelSize", false, 2}, {"u_color", false, 3}}},
        {2, "sh_large_blur", kBlur, {{"u_vTexel", false, 2}, {"u_direction", false, 2}, {"g_Radius", false, 1}}},
        {5, "sh_outline_inner", kInnerOutline,
         {{"u_texelSize", false, 2}, {"u_textureUvTopLeft", false, 2}, {"u_textureUvBottomRight", false, 2},
          {"u_color", false, 3}, {"u_onlyOutline", true, 1}}},
        {6, "sh_outline_bake", kOutlineBake, {{"u_vOutlineColor", false, 3}, {"u_vTexel", false, 2}}},
        {7, "sh_color_fill", kColorFill, {{"u_color", true, 1}}},
    };
    return defs;
}

const ShaderDef* shader_def(int index) {
    for (const auto& d : shader_defs())
        if (d.index == index) return &d;
    return nullptr;
}

const char* shader_vertex_source() { return kVertex; }
const char* shader_default_fragment() { return kDefault; }

}  // namespace engine::gfx
