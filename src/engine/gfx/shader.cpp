/*
 * Tracks the current shader and each uniform's last value on the CPU, and mirrors both to the GL
 * renderer when there is one. A uniform handle packs the shader index and the uniform's slot in
 * its definition as shader*64+slot. Setters check the handle, store the values under it, then
 * upload them. Because the values are kept in a map, reads and handle checks behave the same
 * without GL.
 */
#include "engine/gfx/shader.h"

#include <cstdio>
#include <map>

#include "engine/gfx/draw_record.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/shader_defs.h"

namespace engine {
namespace {

// Slots per shader inside a handle: shader 5's fourth uniform (slot 3) gets 5*64+3 = 323.
constexpr int kUniformsPerShader = 64;

struct ShaderState {
    int current = -1;
    std::map<int, std::vector<double>> values;  // by handle
};

ShaderState& ss() {
    static ShaderState s;
    return s;
}

// Decodes a handle back to shader and slot (323 gives 5 and 3) and returns the uniform's
// definition, or null for a negative handle, an unknown shader or a slot past its uniforms.
const gfx::UniformDef* uniform_of(int handle, int& shader, int& slot) {
    if (handle < 0) return nullptr;
    shader = handle / kUniformsPerShader;
    slot = handle % kUniformsPerShader;
    const gfx::ShaderDef* def = gfx::shader_def(shader);
    if (!def || slot >= static_cast<int>(def->uniforms.size())) return nullptr;
    return &def->uniforms[slot];
}

// Sends at most four components, zero-padded when fewer were stored; the component count and int
// flag come from the definition. Nothing is sent without a renderer, but the stored value stays.
void upload(int handle) {
    int shader = 0, slot = 0;
    const gfx::UniformDef* u = uniform_of(handle, shader, slot);
    auto* r = gfx::gl_renderer();
    if (!u || !r) return;
    float v[4] = {0, 0, 0, 0};
    // operator[] inserts an empty entry when none exists yet; callers store the value first, so
    // the entry is always already there.
    const auto& values = ss().values[handle];
    for (std::size_t i = 0; i < values.size() && i < 4; ++i) v[i] = static_cast<float>(values[i]);
    r->set_uniform(shader, slot, v, u->count, u->is_int);
}

}  // namespace

bool shader_exists(int shader) { return gfx::shader_def(shader) != nullptr; }
std::string shader_get_name(int shader) {
    const auto* d = gfx::shader_def(shader);
    return d ? d->name : std::string("<undefined>");
}
int shader_find(std::string_view name) {
    for (const auto& d : gfx::shader_defs())
        if (d.name == name) return d.index;
    return -1;
}

void shader_set(int shader) {
    // An unknown shader is reported on stderr and leaves the current shader and the renderer
    // unchanged.
    if (!shader_exists(shader)) {
        std::fprintf(stderr, "shader_set: shader %d does not exist\n", shader);
        return;
    }
    // The call is recorded before any state changes.
    draw_record("shader_set", {static_cast<double>(shader)});
    ss().current = shader;
    if (auto* r = gfx::gl_renderer()) r->set_shader(shader);
}

void shader_reset() {
    draw_record("shader_reset", {});
    ss().current = -1;
    if (auto* r = gfx::gl_renderer()) r->set_shader(-1);
}

int shader_current() { return ss().current; }

int shader_get_uniform(int shader, std::string_view name) {
    const auto* d = gfx::shader_def(shader);
    if (!d) return -1;
    for (std::size_t i = 0; i < d->uniforms.size(); ++i)
        if (d->uniforms[i].name == name) return shader * kUniformsPerShader + static_cast<int>(i);
    return -1;
}

void shader_set_uniform_f(int handle, std::span<const double> values) {
    int shader = 0, slot = 0;
    // Handles that do not decode to a real uniform are ignored, so no value is ever stored for
    // them.
    if (!uniform_of(handle, shader, slot)) return;
    ss().values[handle].assign(values.begin(), values.end());
    upload(handle);
}

void shader_set_uniform_f(int handle, std::initializer_list<double> values) {
    shader_set_uniform_f(handle, std::span<const double>(values.begin(), values.size()));
}

void shader_set_uniform_i(int handle, int value) {
    int shader = 0, slot = 0;
    if (!uniform_of(handle, shader, slot)) return;
    ss().values[handle] = {static_cast<double>(value)};
    upload(handle);
}

std::vector<double> shader_get_uniform_value(int handle) {
    auto it = ss().values.find(handle);
    // Returns a copy; it is empty for a handle that was never set.
    return it == ss().values.end() ? std::vector<double>{} : it->second;
}

}  // namespace engine
