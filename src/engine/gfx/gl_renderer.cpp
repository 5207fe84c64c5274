/*
 * Draws the engine's triangles through OpenGL, gathering vertices for one texture into a batch
 * until the texture changes or the buffer would overflow. Every setter flushes first, so each
 * batch goes out with the shader, projection, blending and filter in force when it was built.
 * Between keep_begin and keep_end, drawing into a texture target is recorded instead of issued,
 * and keep_end replays it only if it differs from the last recording. The spill methods replay
 * recordings early when a texture they write or sample is about to be read, changed or deleted.
 * Each write to a texture raises its generation number.
 */
#include "engine/gfx/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/gfx/shader_defs.h"

namespace engine::gfx {
namespace {

// The single renderer returned by gl_renderer(); it is null until set_gl_renderer installs one,
// and fx_begin and fx_end check for null before use.
std::unique_ptr<GlRenderer> g_renderer;
void (*g_work_hook)() = nullptr;

// Runs the hook installed by set_gpu_work_hook, if any, before every clear and draw call that
// issue_clear and issue send to GL.
void before_gpu_work() {
    if (g_work_hook) g_work_hook();
}

// Compiles one shader stage. On failure it copies the info log into a 2048-byte buffer, deletes
// the shader and throws, so constructing the renderer fails instead of drawing with a broken
// program.
unsigned compile(GLenum kind, const char* source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error("shader " + name + " does not compile: " + log);
    }
    return s;
}

// Links the shared vertex shader with one fragment shader. The stage objects are deleted straight
// after linking, which GL allows because the program keeps them alive. A link failure deletes the
// program and throws with its log.
unsigned link(const char* fragment, const std::string& name) {
    GLuint vs = compile(GL_VERTEX_SHADER, shader_vertex_source(), name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
    return p;
}

// Vertices per batch: 4096 quads of two triangles, six vertices each, giving 24576. This is also
// the vertex buffer's size, and it is a multiple of three, so a full batch holds whole triangles.
constexpr std::size_t kBatchLimit = 6 * 4096;

// Maps BlendMode to GL blend factors. Normal weights colour by source alpha and combines alpha
// separately as srcA + dstA*(1-srcA), so source alpha 0.5 over destination alpha 0.5 gives 0.75.
// Add adds alpha-weighted colour. Max and Subtract scale the destination by one minus the source
// colour.
void apply_blend(bool enabled, BlendMode mode) {
    if (!enabled) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (mode) {
        case BlendMode::Normal:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Add:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Max:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
            break;
        case BlendMode::Subtract:
            glBlendEquation(GL_FUNC_ADD);
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
            break;
    }
}

}  // namespace

GlRenderer* gl_renderer() { return g_renderer.get(); }
void set_gpu_work_hook(void (*hook)()) { g_work_hook = hook; }
void set_gl_renderer(std::unique_ptr<GlRenderer> renderer) { g_renderer = std::move(renderer); }

// Sets up one vertex array and one stream buffer sized for a full batch. Attribute 0 is the
// position, 1 the texture coordinate, and 2 the four colour bytes normalised to 0..1. The 1x1
// white texture stands in whenever a draw passes texture 0.
GlRenderer::GlRenderer() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kBatchLimit * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = texture_create(1, 1, white);
    batch_.reserve(kBatchLimit);

    // Slot 0 holds the default program, and shader index i lives in slot i + 1, so shader -1 maps
    // to slot 0. Slots no definition fills keep id 0, and program_for falls back to the default
    // for them.
    programs_.resize(1);
    programs_[0].id = link(shader_default_fragment(), "default");
    for (const auto& def : shader_defs()) {
        if (static_cast<int>(programs_.size()) < def.index + 2) programs_.resize(def.index + 2);
        Program& p = programs_[def.index + 1];
        p.id = link(def.fragment.c_str(), def.name);
        // Locations are stored in the order the definition lists its uniforms, so set_uniform's
        // index is a position in that list. A location of -1 is kept and skipped when set.
        for (const auto& u : def.uniforms) p.uniform_locations.push_back(glGetUniformLocation(p.id, u.name.c_str()));
    }
    // Each linked program looks up u_proj for the projection and u_texture for the sampler, which
    // issue sets on every draw.
    for (auto& p : programs_) {
        if (!p.id) continue;
        p.proj = glGetUniformLocation(p.id, "u_proj");
        p.sampler = glGetUniformLocation(p.id, "u_texture");
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Brings GL blending in line with blend_ and mode_ so the cached values and GL agree from the
    // start.
    apply_state();
}

GlRenderer::~GlRenderer() {
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Creates a clamp-to-edge texture from tightly packed RGBA rows, or with undefined contents when
// rgba is null. Alignment 1 means rows need no padding to four bytes. The filter chosen here is
// overwritten by issue, which sets the filter from the batch state on each draw. touch gives the
// new texture a fresh generation.
unsigned GlRenderer::texture_create(int width, int height, const uint8_t* rgba, bool linear) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    touch(t);
    return t;
}

// The pending batch drawing from this texture, and any kept work that writes or samples it, go out
// first, so those draws see the old pixels. The texture's generation then rises.
void GlRenderer::texture_update(unsigned texture, int x, int y, int width, int height, const uint8_t* rgba) {
    if (texture == batch_texture_) flush();
    spill_sampling(texture);
    touch(texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Zero is ignored. Pending and kept draws that use the texture are issued before it is deleted.
// Its generation entry is dropped, so generation() reports 0 for the name afterwards.
void GlRenderer::texture_destroy(unsigned texture) {
    if (!texture) return;
    if (texture == batch_texture_) flush();
    spill_sampling(texture);
    glDeleteTextures(1, &texture);
    generations_.erase(texture);
}

// Makes a texture-backed framebuffer and clears it to transparent black. On an incomplete
// framebuffer it frees both objects and returns a default RenderTarget with fbo 0. Either way, the
// previously bound framebuffer, target_.fbo, is bound again.
RenderTarget GlRenderer::target_create(int width, int height) {
    RenderTarget t;
    t.width = width;
    t.height = height;
    t.texture = texture_create(width, height, nullptr);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.texture);
        return {};
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    return t;
}

void GlRenderer::target_destroy(RenderTarget& target) {
    // A target with fbo 0, such as the back buffer or a failed create, is left alone.
    if (!target.fbo) return;
    flush();
    // Work kept for it has nowhere to go; work kept elsewhere that samples it is done while it still exists.
    for (KeptWork& work : keeping_)
        if (work.fbo == target.fbo) work.valid = false;
    spill_sampling(target.texture);
    glDeleteFramebuffers(1, &target.fbo);
    glDeleteTextures(1, &target.texture);
    generations_.erase(target.texture);
    // The caller's handle is zeroed, so destroying it a second time returns at the fbo check.
    target = {};
}

// Flushes first so pending vertices land on the old target. The projection is then reset to the
// whole target in pixels, so any custom projection must be set again after binding.
void GlRenderer::bind_target(const RenderTarget& target) {
    flush();
    target_ = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.width, target.height);
    set_projection(0, 0, target.width, target.height);
}

// Maps the rectangle (x, y, width, height) in draw coordinates to clip space as coord * scale +
// offset, flushing first because pending vertices use the old projection. Zero sizes become 1 to
// avoid dividing by zero. Example: width 640 at x 0 gives scale 2/640 and offset -1, so x 0 maps
// to -1 and x 640 to +1. The y sign depends on target_, so the projection must be set after
// binding.
void GlRenderer::set_projection(double x, double y, double width, double height) {
    flush();
    if (width == 0) width = 1;
    if (height == 0) height = 1;
    proj_rect_[0] = x;
    proj_rect_[1] = y;
    proj_rect_[2] = width;
    proj_rect_[3] = height;
    // Into a texture, row 0 is the top (y = 0 maps to NDC -1); on the back buffer the top is NDC +1.
    const double sy = target_.fbo ? 2.0 / height : -2.0 / height;
    proj_[0] = static_cast<float>(2.0 / width);
    proj_[1] = static_cast<float>(sy);
    proj_[2] = static_cast<float>(-1.0 - x * 2.0 / width);
    // Example: on the back buffer with height 480 and y 0, sy is -2/480 and the offset is +1, so y
    // 0 maps to +1 (the top) and y 480 to -1.
    proj_[3] = static_cast<float>((target_.fbo ? -1.0 : 1.0) - y * sy);
}

// Skipped when nothing changes, so repeated sets do not break the batch.
void GlRenderer::set_blend(bool enabled, BlendMode mode) {
    if (enabled == blend_ && mode == mode_) return;
    flush();
    blend_ = enabled;
    mode_ = mode;
    apply_state();
}

// A change flushes so the batch keeps the program it was built with; issue applies the index
// through program_for.
void GlRenderer::set_shader(int shader) {
    if (shader == shader_) return;
    flush();
    shader_ = shader;
}

// The filter is stored in the draw state and applied to the texture by issue, so a change flushes.
void GlRenderer::set_linear_filter(bool linear) {
    if (linear == linear_) return;
    flush();
    linear_ = linear;
}

// Sets one uniform by its index in the shader's definition list. An index out of range or a
// location of -1 does nothing, and an unknown shader falls back to slot 0, whose list is empty. A
// count of 1 to 3 sends that many floats and any other count sends four. is_int sends only the
// first value, truncated.
void GlRenderer::set_uniform(int shader, int uniform, const float* values, int count, bool is_int) {
    flush();
    // Kept batches are drawn with the values they were given.
    spill_all();
    Program& p = program_for(shader);
    if (uniform < 0 || uniform >= static_cast<int>(p.uniform_locations.size())) return;
    const int loc = p.uniform_locations[uniform];
    if (loc < 0) return;
    glUseProgram(p.id);
    if (is_int) {
        glUniform1i(loc, static_cast<int>(values[0]));
        return;
    }
    switch (count) {
        case 1: glUniform1f(loc, values[0]); break;
        case 2: glUniform2f(loc, values[0], values[1]); break;
        case 3: glUniform3f(loc, values[0], values[1], values[2]); break;
        default: glUniform4f(loc, values[0], values[1], values[2], values[3]); break;
    }
}

// Shader -1, any out-of-range index and any unlinked slot all give the default program.
GlRenderer::Program& GlRenderer::program_for(int shader) {
    const int slot = shader + 1;
    if (slot < 0 || slot >= static_cast<int>(programs_.size()) || !programs_[slot].id) return programs_[0];
    return programs_[slot];
}

void GlRenderer::apply_state() { apply_blend(blend_, mode_); }

// Clears the whole bound target. Inside kept work it becomes a command with width 0, which
// issue_clear reads as the whole target. While bounds are tracked for this target, they grow to
// the whole target, since every pixel changed.
void GlRenderer::clear(float r, float g, float b, float a) {
    flush();
    const float colour[4] = {r, g, b, a};
    if (KeptWork* work = kept_for(target_.fbo)) {
        KeptWork::Command command;
        command.is_clear = true;
        std::copy(colour, colour + 4, command.colour);
        work->commands.push_back(command);
    } else {
        issue_clear(0, 0, 0, 0, colour);
    }
    if (bounds_.on && bounds_.fbo == target_.fbo) {
        bounds_.any = true;
        bounds_.x0 = bounds_.y0 = 0;
        bounds_.x1 = bounds_.width;
        bounds_.y1 = bounds_.height;
    }
}

// Clears part of the target, and empty rectangles are ignored. Unlike clear, it leaves the tracked
// bounds as they are.
void GlRenderer::clear_rect(int x, int y, int width, int height, float r, float g, float b, float a) {
    if (width <= 0 || height <= 0) return;
    flush();
    const float colour[4] = {r, g, b, a};
    if (KeptWork* work = kept_for(target_.fbo)) {
        KeptWork::Command command;
        command.is_clear = true;
        command.x = x;
        command.y = y;
        command.width = width;
        command.height = height;
        std::copy(colour, colour + 4, command.colour);
        work->commands.push_back(command);
        return;
    }
    issue_clear(x, y, width, height, colour);
}

// A width of 0 means the whole target with no scissor. Example of the flip: on a 480-high back
// buffer, y 10 with height 20 becomes GL y 450. The scissor is switched off afterwards so later
// draws are not clipped.
void GlRenderer::issue_clear(int x, int y, int width, int height, const float* colour) {
    before_gpu_work();
    if (width > 0) {
        // A texture target's row 0 is GL's bottom row, the back buffer's is its top.
        const int gl_y = target_.fbo ? y : target_.height - y - height;
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, gl_y, width, height);
    }
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    if (width > 0) glDisable(GL_SCISSOR_TEST);
    if (target_.fbo) touch(target_.texture);
}

// Looks the uniform up by name on each call, not through the definition list; a name missing from
// the program does nothing. It flushes and spills all kept work first because GL holds one value
// per program, and recorded batches would otherwise replay with the new value.
void GlRenderer::set_uniform_array(int shader, const char* name, const float* values, int count) {
    flush();
    spill_all();
    Program& p = program_for(shader);
    const GLint loc = glGetUniformLocation(p.id, name);
    if (loc < 0) return;
    glUseProgram(p.id);
    glUniform1fv(loc, count, values);
}

// Starts collecting, in target pixels, the area covered by draws into `target`. Draws into other
// targets while tracking are not counted.
void GlRenderer::track_bounds(const RenderTarget& target) {
    flush();
    bounds_ = {};
    bounds_.on = true;
    bounds_.fbo = target.fbo;
    bounds_.width = target.width;
    bounds_.height = target.height;
}

void GlRenderer::stop_tracking_bounds() {
    flush();
    bounds_.on = false;
}

// Returns false when nothing was drawn, or when the widened rectangle is empty after clamping to
// the target. Example: x bounds of 10.2..20.7 give pixels 9..22.
bool GlRenderer::tracked_bounds(int& x0, int& y0, int& x1, int& y1) const {
    if (!bounds_.any) return false;
    // One pixel more on each side covers the rasteriser's rounding at the edges.
    x0 = std::max(0, static_cast<int>(std::floor(bounds_.x0)) - 1);
    y0 = std::max(0, static_cast<int>(std::floor(bounds_.y0)) - 1);
    x1 = std::min(bounds_.width, static_cast<int>(std::ceil(bounds_.x1)) + 1);
    y1 = std::min(bounds_.height, static_cast<int>(std::ceil(bounds_.y1)) + 1);
    return x1 > x0 && y1 > y0;
}

// Widens the tracked bounds by the box around these vertices, converted from draw coordinates to
// target pixels through the projection rectangle. Example: projection (100, 0, 320, 240) on a
// 640x480 target scales by 2, so x 110 becomes pixel 20. The swaps handle negative projection
// sizes.
void GlRenderer::note_bounds(const Vertex* vertices, std::size_t count) {
    if (count == 0) return;
    float lx = vertices[0].x, hx = lx, ly = vertices[0].y, hy = ly;
    for (std::size_t i = 1; i < count; ++i) {
        lx = std::min(lx, vertices[i].x);
        hx = std::max(hx, vertices[i].x);
        ly = std::min(ly, vertices[i].y);
        hy = std::max(hy, vertices[i].y);
    }
    // Projection rectangle to target pixels.
    const double sx = target_.width / proj_rect_[2], sy = target_.height / proj_rect_[3];
    double x0 = (lx - proj_rect_[0]) * sx, x1 = (hx - proj_rect_[0]) * sx;
    double y0 = (ly - proj_rect_[1]) * sy, y1 = (hy - proj_rect_[1]) * sy;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // The first box replaces the zeroed bounds instead of merging with them, which would otherwise
    // pull the minimum to 0.
    if (!bounds_.any) {
        bounds_ = {bounds_.on, bounds_.fbo, bounds_.width, bounds_.height, true, x0, y0, x1, y1};
        return;
    }
    bounds_.x0 = std::min(bounds_.x0, x0);
    bounds_.y0 = std::min(bounds_.y0, y0);
    bounds_.x1 = std::max(bounds_.x1, x1);
    bounds_.y1 = std::max(bounds_.y1, y1);
}

// Queues vertices, three per triangle, with `texture`, where 0 means the white texture for plain
// colour. Bounds are noted at this point, using the projection in force when the call is made.
void GlRenderer::draw_triangles(unsigned texture, const Vertex* vertices, std::size_t count) {
    if (bounds_.on && bounds_.fbo == target_.fbo) note_bounds(vertices, count);
    if (!texture) texture = white_;
    if (texture != batch_texture_ || batch_.size() + count > kBatchLimit) flush();
    batch_texture_ = texture;
    if (count > kBatchLimit) {  // a single huge shape goes out in pieces of whole triangles
        // Pieces of kBatchLimit minus its remainder mod 3 keep triangles whole. With 24576 the
        // remainder is 0, so each piece fills one batch and is flushed at once.
        for (std::size_t i = 0; i < count; i += kBatchLimit - kBatchLimit % 3) {
            const std::size_t n = std::min(count - i, kBatchLimit - kBatchLimit % 3);
            batch_.insert(batch_.end(), vertices + i, vertices + i + n);
            flush();
            batch_texture_ = texture;
        }
        return;
    }
    batch_.insert(batch_.end(), vertices, vertices + count);
}

// Sends the pending batch. While work is kept for the bound target, it instead appends the batch
// to that recording as a command carrying the current state and the texture's generation.
void GlRenderer::flush() {
    if (batch_.empty()) return;
    // What samples a texture whose drawing is kept aside needs that drawing done first.
    spill_target_of(batch_texture_);
    if (KeptWork* work = kept_for(target_.fbo)) {
        KeptWork::Command command;
        command.state = draw_state();
        command.texture = batch_texture_;
        command.texture_generation = generation(batch_texture_);
        command.first = work->vertices.size();
        command.count = batch_.size();
        work->commands.push_back(command);
        work->vertices.insert(work->vertices.end(), batch_.begin(), batch_.end());
    } else {
        issue(draw_state(), batch_texture_, batch_.data(), batch_.size());
    }
    batch_.clear();
}

DrawState GlRenderer::draw_state() const {
    DrawState state;
    state.shader = shader_;
    std::copy(proj_, proj_ + 4, state.proj);
    state.blend = blend_;
    state.mode = mode_;
    state.linear = linear_;
    return state;
}

// Draws one batch at once with a given state, which may differ from the renderer's own when kept
// work is replayed. Re-specifying the buffer at full size before uploading lets the driver hand
// out fresh storage instead of waiting on draws still reading the old one. The filter is set on
// the texture object, so it persists until the next draw from that texture.
void GlRenderer::issue(const DrawState& state, unsigned texture, const Vertex* vertices, std::size_t count) {
    before_gpu_work();
    // Kept work is done with the blending it was drawn with, and the renderer's own comes back after it.
    const bool blend_differs = state.blend != blend_ || state.mode != mode_;
    if (blend_differs) apply_blend(state.blend, state.mode);
    Program& p = program_for(state.shader);
    glUseProgram(p.id);
    glUniform4f(p.proj, state.proj[0], state.proj[1], state.proj[2], state.proj[3]);
    glUniform1i(p.sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = state.linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kBatchLimit * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, count * sizeof(Vertex), vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    ++draw_calls_;
    if (blend_differs) apply_state();
    if (target_.fbo) touch(target_.texture);
}

// Generations come from one counter shared by all textures, so a value is never reused and a
// larger value means a later write.
void GlRenderer::touch(unsigned texture) { generations_[texture] = ++last_generation_; }

// Returns 0 for a texture that was never touched or has been destroyed.
uint64_t GlRenderer::generation(unsigned texture) const {
    const auto it = generations_.find(texture);
    return it == generations_.end() ? 0 : it->second;
}

// At most one valid recording exists per framebuffer, because keep_begin marks a second one for
// the same target invalid. The back buffer, fbo 0, never has one.
KeptWork* GlRenderer::kept_for(unsigned fbo) {
    if (!fbo) return nullptr;
    for (KeptWork& work : keeping_)
        if (work.valid && work.fbo == fbo) return &work;
    return nullptr;
}

// Pushes a recording for the bound target. keep_begin and keep_end nest like a stack and must be
// paired. An invalid entry is still pushed so the matching keep_end pops the right one, and
// drawing then goes straight to GL.
void GlRenderer::keep_begin() {
    flush();
    KeptWork work;
    // The back buffer is drawn anew every frame; nothing is kept for it.
    work.valid = target_.fbo != 0 && !kept_for(target_.fbo);
    work.fbo = target_.fbo;
    work.texture = target_.texture;
    work.width = target_.width;
    work.height = target_.height;
    keeping_.push_back(std::move(work));
}

// Ends the innermost recording and returns false only when it matches `last` exactly: same target,
// texture untouched since the last replay, same commands and identical vertices. In that case
// nothing is drawn and the texture keeps last frame's pixels. Otherwise the work is done here,
// unless it was invalid or already spilled, and is stored in `last`. A true result means the
// target was redrawn.
bool GlRenderer::keep_end(KeptWork& last) {
    flush();
    if (keeping_.empty()) return true;
    KeptWork work = std::move(keeping_.back());
    keeping_.pop_back();
    if (!work.valid) {
        last.valid = false;
        return true;
    }
    // generation_after is the texture's generation just after the previous replay. If anything
    // else wrote the texture since then, the saved pixels no longer match the recording, and it
    // must run again.
    const bool same = last.valid && last.fbo == work.fbo && last.texture == work.texture &&
                      last.generation_after == generation(work.texture) && last.commands == work.commands &&
                      last.vertices.size() == work.vertices.size() &&
                      std::equal(last.vertices.begin(), last.vertices.end(), work.vertices.begin(),
                                 [](const Vertex& a, const Vertex& b) {
                                     // Compared field by field, so a NaN coordinate never matches
                                     // and always forces a redraw.
                                     return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r &&
                                            a.g == b.g && a.b == b.b && a.a == b.a;
                                 });
    if (same) return false;
    do_work(work);
    work.generation_after = generation(work.texture);
    last = std::move(work);
    return true;
}

// Replays a recording onto its own framebuffer, then restores the previous binding. target_ is
// switched as well, because issue_clear and issue read it for the y flip and the generation touch.
void GlRenderer::do_work(const KeptWork& work) {
    const RenderTarget bound = target_;
    if (bound.fbo != work.fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, work.fbo);
        glViewport(0, 0, work.width, work.height);
        target_ = {work.fbo, work.texture, work.width, work.height};
    }
    for (const KeptWork::Command& command : work.commands) {
        if (command.is_clear) issue_clear(command.x, command.y, command.width, command.height, command.colour);
        else issue(command.state, command.texture, work.vertices.data() + command.first, command.count);
    }
    if (bound.fbo != work.fbo) {
        target_ = bound;
        glBindFramebuffer(GL_FRAMEBUFFER, bound.fbo);
        glViewport(0, 0, bound.width, bound.height);
    }
}

// Does the work at once and marks it invalid. Later drawing for that target then goes straight to
// GL, and keep_end does not replay it again.
void GlRenderer::spill(KeptWork& work) {
    if (!work.valid) return;
    work.valid = false;
    do_work(work);
}

void GlRenderer::spill_all() {
    for (KeptWork& work : keeping_) spill(work);
}

// Spills recordings that write `texture`, so anything about to sample it sees that drawing.
void GlRenderer::spill_target_of(unsigned texture) {
    for (KeptWork& work : keeping_)
        if (work.valid && work.texture == texture) spill(work);
}

// Also spills recordings that sample `texture`, for when the texture is about to change or be
// deleted, so their draws run against its current contents.
void GlRenderer::spill_sampling(unsigned texture) {
    spill_target_of(texture);
    const auto samples = [texture](const KeptWork::Command& c) { return !c.is_clear && c.texture == texture; };
    for (KeptWork& work : keeping_)
        if (work.valid && std::any_of(work.commands.begin(), work.commands.end(), samples)) spill(work);
}

// Reads RGBA bytes from the bound target, top row first, after doing any pending and kept drawing
// for it. A zero width or height returns an empty vector.
std::vector<uint8_t> GlRenderer::read_pixels(int x, int y, int width, int height) {
    flush();
    if (KeptWork* work = kept_for(target_.fbo)) spill(*work);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (width <= 0 || height <= 0) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer's rows run bottom-up; a texture target's rows are already top-down.
    const int gl_y = target_.fbo ? y : target_.height - y - height;
    glReadPixels(x, gl_y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The back buffer's rows are swapped pairwise in place, and an odd middle row stays put.
    // Example: height 5 swaps rows 0 and 4, then rows 1 and 3.
    if (!target_.fbo) {
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<uint8_t> tmp(row);
        for (int r = 0; r < height / 2; ++r) {
            uint8_t* a = pixels.data() + r * row;
            uint8_t* b = pixels.data() + (height - 1 - r) * row;
            std::copy(a, a + row, tmp.data());
            std::copy(b, b + row, a);
            std::copy(tmp.data(), tmp.data() + row, b);
        }
    }
    return pixels;
}

}  // namespace engine::gfx
