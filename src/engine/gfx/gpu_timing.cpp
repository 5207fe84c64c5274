#include "engine/gfx/gpu_timing.h"

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/graphics.h"

namespace engine {
namespace {

struct PendingQuery {
    std::size_t pass;  // index into names
    unsigned query;
};

struct TimingState {
    bool on = false;
    std::vector<std::string> names;
    std::vector<double> totals_ms;
    std::vector<PendingQuery> pending;
    std::vector<unsigned> free_queries;
    // The pass named last, and the one whose query runs (if any); a query starts only at the first GPU work
    // after the name changed, so passes that draw nothing cost nothing.
    std::string wanted;
    bool running = false;
    std::string running_name;
};

TimingState& timing() {
    static TimingState s;
    return s;
}

std::size_t pass_index(std::string_view name) {
    auto& s = timing();
    for (std::size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return i;
    s.names.emplace_back(name);
    s.totals_ms.push_back(0);
    return s.names.size() - 1;
}

unsigned take_query() {
    auto& s = timing();
    if (!s.free_queries.empty()) {
        const unsigned q = s.free_queries.back();
        s.free_queries.pop_back();
        return q;
    }
    GLuint q = 0;
    glGenQueries(1, &q);
    return q;
}

// The renderer's hook before each draw call or clear: the wanted pass's query runs from here.
void start_wanted_pass() {
    auto& s = timing();
    if (!s.on || s.wanted.empty() || (s.running && s.running_name == s.wanted)) return;
    if (s.running) glEndQuery(GL_TIME_ELAPSED);
    const unsigned q = take_query();
    s.pending.push_back({pass_index(s.wanted), q});
    glBeginQuery(GL_TIME_ELAPSED, q);
    s.running = true;
    s.running_name = s.wanted;
}

// The context's queries go with it.
void forget_queries() {
    timing() = TimingState{};
    gfx::set_gpu_work_hook(nullptr);
}

}  // namespace

bool gpu_timing_enable(bool on) {
    auto& s = timing();
    if (on == s.on) return true;
    auto* r = gfx::gl_renderer();
    if (on && (!r || !epoxy_has_gl_extension("GL_ARB_timer_query"))) return false;
    if (!on) {
        gpu_pass_end();
        gpu_timing_collect();
        if (r && !s.free_queries.empty())
            glDeleteQueries(static_cast<GLsizei>(s.free_queries.size()), s.free_queries.data());
        s.free_queries.clear();
    }
    if (on) gfx::on_graphics_stop(&forget_queries);
    gfx::set_gpu_work_hook(on ? &start_wanted_pass : nullptr);
    s.on = on;
    return true;
}

bool gpu_timing_enabled() { return timing().on; }

void gpu_pass_begin(std::string_view name) {
    auto& s = timing();
    if (!s.on) return;
    // What is batched so far belongs to the pass before.
    if (auto* r = gfx::gl_renderer()) r->flush();
    s.wanted = name;
}

void gpu_pass_end() {
    auto& s = timing();
    if (!s.on) return;
    if (auto* r = gfx::gl_renderer()) r->flush();
    s.wanted.clear();
    if (s.running) glEndQuery(GL_TIME_ELAPSED);
    s.running = false;
}

std::vector<std::pair<std::string, double>> gpu_timing_collect() {
    auto& s = timing();
    std::vector<std::pair<std::string, double>> out;
    if (!gfx::gl_renderer()) return out;
    gpu_pass_end();
    for (const PendingQuery& p : s.pending) {
        GLuint64 ns = 0;
        glGetQueryObjectui64v(p.query, GL_QUERY_RESULT, &ns);
        s.totals_ms[p.pass] += static_cast<double>(ns) / 1e6;
        s.free_queries.push_back(p.query);
    }
    s.pending.clear();
    for (std::size_t i = 0; i < s.names.size(); ++i) out.emplace_back(s.names[i], s.totals_ms[i]);
    s.names.clear();
    s.totals_ms.clear();
    return out;
}

void gpu_finish() {
    if (auto* r = gfx::gl_renderer()) {
        r->flush();
        glFinish();
    }
}

}  // namespace engine
