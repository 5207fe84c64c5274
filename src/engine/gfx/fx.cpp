#include "engine/gfx/fx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/gpu_timing.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/shader_defs.h"
#include "engine/gfx/surface.h"

namespace engine {
namespace {

struct PixelRect {
    int x0, y0, x1, y1;
    PixelRect grown(int dx, int dy, int w, int h) const {
        return {std::max(0, x0 - dx), std::max(0, y0 - dy), std::min(w, x1 + dx), std::min(h, y1 + dy)};
    }
};

struct Effect {
    std::string name;
    std::map<std::string, std::vector<double>, std::less<>> parameters;
    bool single_layer = false;
    // Work surfaces while the effect is active.
    int layer_surface = -1;
    int pass_surface = -1;
    int half_surface = -1;
    bool active = false;
    double proj[4] = {0, 0, 0, 0};
    // The pixels of the layer surface drawn last frame (the rest of it is clear).
    PixelRect drawn{0, 0, 0, 0};
    // The layer's drawing last frame, and the blurred half surface's generation once it was blurred from it: a
    // layer drawn again as it was (a paused world) reuses its blur.
    gfx::KeptWork kept_layer;
    uint64_t blurred_generation = 0;
    double blurred_sigma = 0;
};

struct FxState {
    std::map<int, Effect> effects;
    int next = 0;
};

FxState& fx_state() {
    static FxState s;
    return s;
}

Effect* find(int fx) {
    auto it = fx_state().effects.find(fx);
    return it == fx_state().effects.end() ? nullptr : &it->second;
}

int sized(int surface, int w, int h) {
    if (!surface_exists(surface)) return surface_create(w, h);
    surface_resize(surface, w, h);
    return surface;
}

// The Gaussian's taps for a radius, folded in pairs so that one linear-filtered fetch between two texels reads
// both at their weights: offsets[0] and weights[0] are the centre; every other entry stands for a tap on each
// side. Weights are normalised to one over all taps.
struct BlurTaps {
    static constexpr int kMax = 32;
    int count = 0;
    int reach = 0;  // the farthest texel read, in texels
    float offsets[kMax] = {};
    float weights[kMax] = {};
};

// `sigma` in texels of the texture sampled. Unfolded (`fold` false) every tap sits on a whole texel.
BlurTaps blur_taps(double sigma, bool fold) {
    const int reach = std::min(static_cast<int>(std::ceil(sigma * 2.5)), (fold ? 2 : 1) * (BlurTaps::kMax - 1));
    std::vector<double> w(static_cast<std::size_t>(reach) + 1);
    double total = 0;
    for (int i = 0; i <= reach; ++i) {
        w[i] = std::exp(-static_cast<double>(i * i) / (2.0 * sigma * sigma));
        total += i == 0 ? w[i] : 2 * w[i];
    }
    BlurTaps taps;
    taps.reach = reach;
    taps.offsets[0] = 0;
    taps.weights[0] = static_cast<float>(w[0] / total);
    taps.count = 1;
    for (int i = 1; i <= reach; i += fold ? 2 : 1) {
        const double a = w[i], b = fold && i + 1 <= reach ? w[i + 1] : 0;
        taps.offsets[taps.count] = static_cast<float>((i * a + (i + 1) * b) / (a + b));
        taps.weights[taps.count] = static_cast<float>((a + b) / total);
        ++taps.count;
    }
    return taps;
}

// `area` of a `w` by `h` target, textured with the same area of `source` (which covers the whole target).
void draw_area(gfx::GlRenderer& r, unsigned source, int w, int h, const PixelRect& area) {
    const float x0 = static_cast<float>(area.x0), y0 = static_cast<float>(area.y0);
    const float x1 = static_cast<float>(area.x1), y1 = static_cast<float>(area.y1);
    const float u0 = x0 / w, v0 = y0 / h, u1 = x1 / w, v1 = y1 / h;
    const gfx::Vertex v[6] = {{x0, y0, u0, v0, 255, 255, 255, 255}, {x1, y0, u1, v0, 255, 255, 255, 255},
                              {x0, y1, u0, v1, 255, 255, 255, 255}, {x1, y0, u1, v0, 255, 255, 255, 255},
                              {x1, y1, u1, v1, 255, 255, 255, 255}, {x0, y1, u0, v1, 255, 255, 255, 255}};
    r.draw_triangles(source, v, 6);
    r.flush();
}

// One pass of `source` (a texture covering the whole target, `source_w` by `source_h` texels) through the blur
// shader along `dx`, `dy`, over the pixels of `area` of the bound target (`w` by `h`).
void blur_pass(gfx::GlRenderer& r, unsigned source, int source_w, int source_h, int w, int h, const BlurTaps& taps,
               double dx, double dy, const PixelRect& area) {
    const int texel = shader_get_uniform(gfx::kBlurShader, "u_vTexel");
    const int dir = shader_get_uniform(gfx::kBlurShader, "u_direction");
    shader_set_uniform_f(texel, {1.0 / source_w, 1.0 / source_h});
    shader_set_uniform_f(dir, {dx, dy});
    r.set_uniform_array(gfx::kBlurShader, "u_offsets", taps.offsets, BlurTaps::kMax);
    r.set_uniform_array(gfx::kBlurShader, "u_weights", taps.weights, BlurTaps::kMax);
    const float count = static_cast<float>(taps.count);
    r.set_uniform_array(gfx::kBlurShader, "u_taps", &count, 1);
    r.set_shader(gfx::kBlurShader);
    r.set_projection(0, 0, w, h);
    const bool linear = r.linear_filter();
    r.set_linear_filter(true);
    draw_area(r, source, w, h, area);
    r.set_linear_filter(linear);
}

// The half-resolution picture (covering the whole target) drawn over `area` of the bound target (`w` by `h`),
// linearly filtered, with the blending in force.
void upscale_pass(gfx::GlRenderer& r, unsigned source, int w, int h, const PixelRect& area) {
    r.set_shader(-1);
    r.set_projection(0, 0, w, h);
    const bool linear = r.linear_filter();
    r.set_linear_filter(true);
    draw_area(r, source, w, h, area);
    r.set_linear_filter(linear);
}

}  // namespace

int fx_create(std::string_view name) {
    if (name != "_filter_large_blur") {
        std::fprintf(stderr, "fx_create: unknown filter \"%.*s\"\n", static_cast<int>(name.size()), name.data());
        return -1;
    }
    const int id = fx_state().next++;
    Effect e;
    e.name = name;
    e.parameters["g_Radius"] = {1};
    fx_state().effects[id] = std::move(e);
    return id;
}

bool fx_exists(int fx) { return find(fx) != nullptr; }

void fx_destroy(int fx) {
    if (Effect* e = find(fx)) {
        surface_free(e->layer_surface);
        surface_free(e->pass_surface);
        surface_free(e->half_surface);
        fx_state().effects.erase(fx);
    }
}

std::string fx_get_name(int fx) { return find(fx) ? find(fx)->name : std::string(); }

void fx_set_parameter(int fx, std::string_view parameter, std::vector<double> values) {
    if (Effect* e = find(fx)) e->parameters[std::string(parameter)] = std::move(values);
}
void fx_set_parameter(int fx, std::string_view parameter, double value) {
    fx_set_parameter(fx, parameter, std::vector<double>{value});
}
std::vector<double> fx_get_parameter(int fx, std::string_view parameter) {
    Effect* e = find(fx);
    if (!e) return {};
    auto it = e->parameters.find(parameter);
    return it == e->parameters.end() ? std::vector<double>{} : it->second;
}
void fx_set_single_layer(int fx, bool single) {
    if (Effect* e = find(fx)) e->single_layer = single;
}
bool fx_get_single_layer(int fx) { return find(fx) && find(fx)->single_layer; }

void fx_begin(int fx) {
    Effect* e = find(fx);
    auto* r = gfx::gl_renderer();
    if (!e || !r || e->active) return;
    const gfx::RenderTarget& t = r->bound_target();
    if (t.width <= 0 || t.height <= 0) return;
    e->layer_surface = sized(e->layer_surface, t.width, t.height);
    // The blur runs at half resolution: the shadows it softens hold no detail finer than its reach.
    const int half_w = (t.width + 1) / 2, half_h = (t.height + 1) / 2;
    e->pass_surface = sized(e->pass_surface, half_w, half_h);
    e->half_surface = sized(e->half_surface, half_w, half_h);
    if (e->layer_surface < 0 || e->pass_surface < 0 || e->half_surface < 0) return;
    const double* p = r->projection();
    std::copy(p, p + 4, e->proj);
    if (!gfx::push_target_with_projection(e->layer_surface, p[0], p[1], p[2], p[3])) return;
    // Only what the last frame drew needs clearing: the rest of the work surface is still clear.
    r->keep_begin();
    const PixelRect& d = e->drawn;
    r->clear_rect(d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0, 0, 0, 0, 0);
    e->drawn = {0, 0, 0, 0};
    r->track_bounds(r->bound_target());
    e->active = true;
}

void fx_end(int fx) {
    Effect* e = find(fx);
    auto* r = gfx::gl_renderer();
    if (!e || !r || !e->active) return;
    e->active = false;
    PixelRect drawn{0, 0, 0, 0};
    const bool any = r->tracked_bounds(drawn.x0, drawn.y0, drawn.x1, drawn.y1);
    r->stop_tracking_bounds();
    const bool layer_redrawn = r->keep_end(e->kept_layer);
    surface_reset_target();  // back to the layer's own target
    if (!any) {
        r->set_projection(e->proj[0], e->proj[1], e->proj[2], e->proj[3]);
        return;
    }
    e->drawn = drawn;
    const gfx::RenderTarget target = r->bound_target();
    const auto radius_values = fx_get_parameter(fx, "g_Radius");
    const double sigma = std::max(radius_values.empty() ? 1 : radius_values[0], 0.001) * 1.5;
    // Half-resolution texels: the first pass samples the full layer between four texels (their average) at
    // whole half-texel steps, so its taps stay unfolded; the second pass reads half texels and folds them.
    const BlurTaps across = blur_taps(sigma / 2, false);
    const BlurTaps down = blur_taps(sigma / 2, true);
    const int w = surface_get_width(e->layer_surface), h = surface_get_height(e->layer_surface);
    const int hw = surface_get_width(e->pass_surface), hh = surface_get_height(e->pass_surface);
    const int shader = r->shader();
    const bool blend = gpu_get_blendenable();
    // In half texels: the picture reaches `reach` beyond what was drawn and the upscale reads one more; the
    // vertical pass covers that much around it, the horizontal pass as much again above and below, for the rows
    // the vertical pass reads.
    const int reach = across.reach + 1;
    const PixelRect half_drawn{drawn.x0 / 2, drawn.y0 / 2, (drawn.x1 + 1) / 2, (drawn.y1 + 1) / 2};
    const PixelRect horizontal = half_drawn.grown(reach + 1, 2 * reach + 1, hw, hh);
    const PixelRect vertical = half_drawn.grown(reach + 1, reach + 1, hw, hh);
    const PixelRect up_half = half_drawn.grown(reach, reach, hw, hh);
    const PixelRect up = PixelRect{2 * up_half.x0, 2 * up_half.y0, 2 * up_half.x1, 2 * up_half.y1}.grown(0, 0, w, h);
    const unsigned half_texture = gfx::surface_gl_texture(e->half_surface);
    if (layer_redrawn || r->generation(half_texture) != e->blurred_generation || sigma != e->blurred_sigma) {
        r->set_blend(false, gfx::BlendMode::Normal);
        surface_set_target(e->pass_surface);
        gpu_pass_begin("blur horizontal");
        blur_pass(*r, gfx::surface_gl_texture(e->layer_surface), hw, hh, hw, hh, across, 1, 0, horizontal);
        surface_reset_target();
        surface_set_target(e->half_surface);
        gpu_pass_begin("blur vertical");
        blur_pass(*r, gfx::surface_gl_texture(e->pass_surface), hw, hh, hw, hh, down, 0, 1, vertical);
        surface_reset_target();
        e->blurred_generation = r->generation(half_texture);
        e->blurred_sigma = sigma;
    }
    r->set_blend(true, static_cast<gfx::BlendMode>(gpu_get_blendmode()));
    gpu_pass_begin("blur upscale");
    upscale_pass(*r, gfx::surface_gl_texture(e->half_surface), target.width, target.height, up);
    r->set_shader(shader);
    r->set_blend(blend, static_cast<gfx::BlendMode>(gpu_get_blendmode()));
    r->set_projection(e->proj[0], e->proj[1], e->proj[2], e->proj[3]);
}

}  // namespace engine
