#include "engine/gfx/fx.h"

#include <cstdio>
#include <map>

#include "engine/gfx/draw.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/shader_defs.h"
#include "engine/gfx/surface.h"

namespace engine {
namespace {

struct Effect {
    std::string name;
    std::map<std::string, std::vector<double>, std::less<>> parameters;
    bool single_layer = false;
    // Work surfaces while the effect is active.
    int layer_surface = -1;
    int pass_surface = -1;
    bool active = false;
    double proj[4] = {0, 0, 0, 0};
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

// One full-target pass of `source` through the blur shader along `dx`, `dy`.
void blur_pass(gfx::GlRenderer& r, unsigned source, int w, int h, double radius, double dx, double dy) {
    const int texel = shader_get_uniform(gfx::kBlurShader, "u_vTexel");
    const int dir = shader_get_uniform(gfx::kBlurShader, "u_direction");
    const int rad = shader_get_uniform(gfx::kBlurShader, "g_Radius");
    shader_set_uniform_f(texel, {1.0 / w, 1.0 / h});
    shader_set_uniform_f(dir, {dx, dy});
    shader_set_uniform_f(rad, {radius});
    r.set_shader(gfx::kBlurShader);
    r.set_projection(0, 0, w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const gfx::Vertex v[6] = {{0, 0, 0, 0, 255, 255, 255, 255},   {fw, 0, 1, 0, 255, 255, 255, 255},
                              {0, fh, 0, 1, 255, 255, 255, 255},  {fw, 0, 1, 0, 255, 255, 255, 255},
                              {fw, fh, 1, 1, 255, 255, 255, 255}, {0, fh, 0, 1, 255, 255, 255, 255}};
    r.draw_triangles(source, v, 6);
    r.flush();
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
    e->pass_surface = sized(e->pass_surface, t.width, t.height);
    if (e->layer_surface < 0 || e->pass_surface < 0) return;
    const double* p = r->projection();
    std::copy(p, p + 4, e->proj);
    if (!gfx::push_target_with_projection(e->layer_surface, p[0], p[1], p[2], p[3])) return;
    draw_clear_alpha(c_black, 0);
    e->active = true;
}

void fx_end(int fx) {
    Effect* e = find(fx);
    auto* r = gfx::gl_renderer();
    if (!e || !r || !e->active) return;
    e->active = false;
    surface_reset_target();  // back to the layer's own target
    const gfx::RenderTarget target = r->bound_target();
    const auto radius_values = fx_get_parameter(fx, "g_Radius");
    const double radius = radius_values.empty() ? 1 : radius_values[0];
    const int w = surface_get_width(e->layer_surface), h = surface_get_height(e->layer_surface);
    const int shader = r->shader();
    const bool blend = gpu_get_blendenable();
    // Horizontal pass into the pass surface (replacing its pixels), vertical pass over the target.
    surface_set_target(e->pass_surface);
    r->set_blend(false, gfx::BlendMode::Normal);
    blur_pass(*r, gfx::surface_gl_texture(e->layer_surface), w, h, radius, 1, 0);
    surface_reset_target();
    r->set_blend(true, static_cast<gfx::BlendMode>(gpu_get_blendmode()));
    blur_pass(*r, gfx::surface_gl_texture(e->pass_surface), target.width, target.height, radius, 0, 1);
    r->set_shader(shader);
    r->set_blend(blend, static_cast<gfx::BlendMode>(gpu_get_blendmode()));
    r->set_projection(e->proj[0], e->proj[1], e->proj[2], e->proj[3]);
}

}  // namespace engine
