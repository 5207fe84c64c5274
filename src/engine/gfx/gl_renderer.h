// The batched OpenGL 3.3 renderer under the drawing functions. Exists only while a GL context does (window
// and offscreen modes); every caller checks `gl_renderer()` for null first. No GL types appear here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::gfx {

struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

struct RenderTarget {
    unsigned fbo = 0;  // 0 = the window's back buffer
    unsigned texture = 0;
    int width = 0;
    int height = 0;
};

enum class BlendMode { Normal = 0, Add = 1, Max = 2, Subtract = 3 };

// The state a batch of triangles is drawn with.
struct DrawState {
    int shader = -1;
    float proj[4] = {1, 1, 0, 0};
    bool blend = true;
    BlendMode mode = BlendMode::Normal;
    bool linear = false;
    bool operator==(const DrawState&) const = default;
};

// The work drawn into one target between GlRenderer::keep_begin and keep_end, kept aside: batches of triangles
// (with the generation of the texture each samples) and clears, in order.
struct KeptWork {
    struct Command {
        bool is_clear = false;
        // A clear: the rectangle (width 0: all of the target) and the colour.
        int x = 0, y = 0, width = 0, height = 0;
        float colour[4] = {0, 0, 0, 0};
        // A batch: its state, its texture and that texture's generation, and its range of `vertices`.
        DrawState state;
        unsigned texture = 0;
        uint64_t texture_generation = 0;
        std::size_t first = 0, count = 0;
        bool operator==(const Command&) const = default;
    };
    // Holds work that can be compared (and, while being kept, is still kept aside rather than done).
    bool valid = false;
    unsigned fbo = 0;
    unsigned texture = 0;
    int width = 0, height = 0;
    // The target's generation once this work was done into it.
    uint64_t generation_after = 0;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    unsigned texture_create(int width, int height, const uint8_t* rgba, bool linear = false);
    void texture_destroy(unsigned texture);
    // Replaces a rectangle of a texture's pixels.
    void texture_update(unsigned texture, int x, int y, int width, int height, const uint8_t* rgba);
    unsigned white_texture() const { return white_; }
    // The largest width or height of a texture (and so of a render target).
    int max_texture_size() const { return max_texture_size_; }

    RenderTarget target_create(int width, int height);
    void target_destroy(RenderTarget& target);
    // Makes `target` the destination of drawing; the back buffer is addressed as {0, 0, w, h}.
    void bind_target(const RenderTarget& target);
    const RenderTarget& bound_target() const { return target_; }
    // The room or GUI rectangle that fills the bound target.
    void set_projection(double x, double y, double width, double height);
    // The rectangle last given to set_projection: x, y, width, height.
    const double* projection() const { return proj_rect_; }

    void set_blend(bool enabled, BlendMode mode);
    // Shader asset index, or -1 for the plain textured shader.
    void set_shader(int shader);
    int shader() const { return shader_; }
    void set_uniform(int shader, int uniform, const float* values, int count, bool is_int);
    void set_linear_filter(bool linear);
    bool linear_filter() const { return linear_; }

    void clear(float r, float g, float b, float a);
    // Clears only a rectangle of the bound target (pixels, top row 0).
    void clear_rect(int x, int y, int width, int height, float r, float g, float b, float a);
    // Sets a float array uniform of a shader by name (arrays are outside the shader's uniform handles).
    void set_uniform_array(int shader, const char* name, const float* values, int count);
    // Bounds tracking: records the rectangle, in pixels of `target`, that drawing into `target` reaches from
    // now on (a clear reaches all of it). Drawing into other targets meanwhile is not recorded.
    void track_bounds(const RenderTarget& target);
    void stop_tracking_bounds();
    // The recorded rectangle grown to whole pixels and cut to the target; false when nothing was drawn.
    bool tracked_bounds(int& x0, int& y0, int& x1, int& y1) const;
    void draw_triangles(unsigned texture, const Vertex* vertices, std::size_t count);
    void flush();
    // Pixels of the bound target, top row first, RGBA.
    std::vector<uint8_t> read_pixels(int x, int y, int width, int height);

    std::size_t draw_calls() const { return draw_calls_; }

    // Keeping: from keep_begin the work drawn into the bound target is kept aside instead of done. keep_end
    // does it unless it equals `last` (the work last done into that target through `last`) and nothing else
    // drew into the target since: the target holds that picture already. Whatever needs the target's pixels
    // meanwhile (sampling or reading them, a uniform changed under the kept batches) has the kept work done at
    // once and keeping given up for this time. True when the work was done.
    void keep_begin();
    bool keep_end(KeptWork& last);
    // Counts the changes of a texture's pixels (a texture made, updated or drawn into); 0 for none known.
    uint64_t generation(unsigned texture) const;

private:
    struct Program {
        unsigned id = 0;
        int proj = -1;
        int sampler = -1;
        std::vector<int> uniform_locations;
    };
    Program& program_for(int shader);
    void apply_state();
    DrawState draw_state() const;
    // Draws the triangles into the bound target with `state`, leaving the renderer's own state as it is.
    void issue(const DrawState& state, unsigned texture, const Vertex* vertices, std::size_t count);
    void issue_clear(int x, int y, int width, int height, const float* colour);
    void touch(unsigned texture);
    // The kept work of the target, or nullptr when its work is not being kept.
    KeptWork* kept_for(unsigned fbo);
    // Does the kept work of the target now and stops keeping it for this time.
    void spill(KeptWork& work);
    void spill_all();
    // The kept work into the target whose texture is `texture` is done before anything reads that texture.
    void spill_target_of(unsigned texture);
    // ... and, before a texture's pixels change or it goes, also the kept work that samples it.
    void spill_sampling(unsigned texture);
    void do_work(const KeptWork& work);

    std::vector<Program> programs_;  // index = shader + 1
    std::vector<Vertex> batch_;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    unsigned batch_texture_ = 0;
    RenderTarget target_;
    float proj_[4] = {1, 1, 0, 0};
    double proj_rect_[4] = {0, 0, 1, 1};
    bool blend_ = true;
    BlendMode mode_ = BlendMode::Normal;
    int shader_ = -1;
    bool linear_ = false;
    std::size_t draw_calls_ = 0;
    std::vector<KeptWork> keeping_;
    std::unordered_map<unsigned, uint64_t> generations_;
    uint64_t last_generation_ = 0;
    int max_texture_size_ = 0;
    struct Bounds {
        bool on = false;
        unsigned fbo = 0;
        int width = 0, height = 0;
        bool any = false;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    } bounds_;
    void note_bounds(const Vertex* vertices, std::size_t count);
};

// Called before each piece of GPU work (a draw call or a clear), so that pass timing can start its query only
// where drawing happens; nullptr for none.
void set_gpu_work_hook(void (*hook)());

// The live renderer, or nullptr in headless mode and before graphics start.
GlRenderer* gl_renderer();
void set_gl_renderer(std::unique_ptr<GlRenderer> renderer);

}  // namespace engine::gfx
