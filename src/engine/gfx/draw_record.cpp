/*
 * Keeps one process-wide log of drawing calls. Starting or stopping the log empties it, and take
 * hands over the records and leaves the log empty. Each record holds the call's name and arguments
 * along with the colour, alpha, target, shader, blending and font in force when draw_record ran.
 */
#include "engine/gfx/draw_record.h"

#include "engine/gfx/draw.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/surface.h"
#include "engine/text/font.h"

namespace engine {
namespace {
struct RecordState {
    bool on = false;
    std::vector<DrawRecord> records;
};
RecordState& rs() {
    static RecordState s;
    return s;
}
}  // namespace

void draw_record_start() {
    rs().on = true;
    rs().records.clear();
}
void draw_record_stop() {
    rs().on = false;
    rs().records.clear();
}
bool draw_recording() { return rs().on; }

std::vector<DrawRecord> draw_record_take() {
    std::vector<DrawRecord> out;
    // Swapping leaves the log empty while recording stays on, so the next take returns only the
    // calls made after this one.
    out.swap(rs().records);
    return out;
}

void draw_record(std::string_view call, std::initializer_list<double> args, std::string_view text) {
    if (!rs().on) return;
    DrawRecord r;
    r.call = call;
    r.args = args;
    r.text = text;
    r.colour = draw_get_colour();
    r.alpha = draw_get_alpha();
    r.target = surface_get_target();
    r.shader = shader_current();
    r.blend = gpu_get_blendenable();
    r.font = draw_get_font();
    rs().records.push_back(std::move(r));
}

}  // namespace engine
