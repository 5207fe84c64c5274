// A log of drawing calls with the draw state in force, kept when a test asks for it (in any mode). Lets
// tests of drawing code check order, positions, colours, alphas and state restoration without pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DrawRecord {
    std::string call;          // the drawing function's name, e.g. "draw_sprite_ext"
    std::vector<double> args;  // its numeric arguments in order
    std::string text;          // its text argument, if any
    int colour = 0;            // draw colour in force
    double alpha = 1;          // draw alpha in force
    int target = -1;           // surface_get_target() at the call
    int shader = -1;           // shader set at the call
    bool blend = true;         // blending enabled at the call
    int font = -1;             // font in force
};

void draw_record_start();
void draw_record_stop();
bool draw_recording();
// The calls recorded since the start or the last take.
std::vector<DrawRecord> draw_record_take();
// Adds one record (drawing functions call this).
void draw_record(std::string_view call, std::initializer_list<double> args, std::string_view text = {});

}  // namespace engine
