// The shader programs the engine ships, by asset index, with their uniforms. Known with or without GL, so
// uniform handles work the same in a headless run.
#pragma once

#include <string>
#include <vector>

namespace engine::gfx {

struct UniformDef {
    std::string name;
    bool is_int = false;
    int count = 1;  // components
};

struct ShaderDef {
    int index = -1;
    std::string name;
    std::string fragment;  // GLSL 3.30 fragment body; the vertex stage is shared
    std::vector<UniformDef> uniforms;
};

// Every shipped shader, ascending by index.
const std::vector<ShaderDef>& shader_defs();
const ShaderDef* shader_def(int index);

// The shared vertex stage and the plain textured-and-tinted fragment stage used when no shader is set.
const char* shader_vertex_source();
const char* shader_default_fragment();

// Asset index of the separable blur behind the "_filter_large_blur" layer effect.
constexpr int kBlurShader = 2;

}  // namespace engine::gfx
