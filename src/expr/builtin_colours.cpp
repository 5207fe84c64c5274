// Colours as the platform packs them (0xBBGGRR), on the engine's colour functions.
#include "engine/maths.h"
#include "expr/builtin_functions.h"

namespace qm {

using engine::RValue;
using Args = std::span<const RValue>;

namespace {

// Turns the engine's int64 result into a double, so the RValue returned holds a real number.
double whole(int64_t x) { return static_cast<double>(x); }

RValue f_make_colour_rgb(Args a) {
    // Each argument goes through the platform's number conversion in number_arg before the engine
    // call.
    return whole(engine::make_colour_rgb(number_arg(a, 0), number_arg(a, 1), number_arg(a, 2)));
}
RValue f_make_colour_hsv(Args a) {
    return whole(engine::make_colour_hsv(number_arg(a, 0), number_arg(a, 1), number_arg(a, 2)));
}
RValue f_colour_get_red(Args a) { return whole(engine::colour_get_red(number_arg(a, 0))); }
RValue f_colour_get_green(Args a) { return whole(engine::colour_get_green(number_arg(a, 0))); }
RValue f_colour_get_blue(Args a) { return whole(engine::colour_get_blue(number_arg(a, 0))); }
// Hue, saturation and value go to RValue directly, without the whole() step.
RValue f_colour_get_hue(Args a) { return engine::colour_get_hue(number_arg(a, 0)); }
RValue f_colour_get_saturation(Args a) { return engine::colour_get_saturation(number_arg(a, 0)); }
RValue f_colour_get_value(Args a) { return engine::colour_get_value(number_arg(a, 0)); }
RValue f_merge_colour(Args a) {
    return whole(engine::merge_colour(number_arg(a, 0), number_arg(a, 1), number_arg(a, 2)));
}

}  // namespace

void add_colour_builtins(BuiltinTable& table) {
    // Each function is listed under both the "colour" and "color" spelling, and both names point
    // to the same function, so either spelling calls identical code.
    const std::pair<std::string_view, BuiltinFunction> entries[] = {
        {"make_colour_rgb", f_make_colour_rgb}, {"make_color_rgb", f_make_colour_rgb},
        {"make_colour_hsv", f_make_colour_hsv}, {"make_color_hsv", f_make_colour_hsv},
        {"colour_get_red", f_colour_get_red}, {"color_get_red", f_colour_get_red},
        {"colour_get_green", f_colour_get_green}, {"color_get_green", f_colour_get_green},
        {"colour_get_blue", f_colour_get_blue}, {"color_get_blue", f_colour_get_blue},
        {"colour_get_hue", f_colour_get_hue}, {"color_get_hue", f_colour_get_hue},
        {"colour_get_saturation", f_colour_get_saturation}, {"color_get_saturation", f_colour_get_saturation},
        {"colour_get_value", f_colour_get_value}, {"color_get_value", f_colour_get_value},
        {"merge_colour", f_merge_colour}, {"merge_color", f_merge_colour},
    };
    // std::map::emplace leaves an existing key untouched. If another family has already registered
    // one of these names, that earlier entry stays in place.
    for (const auto& [name, function] : entries) table.emplace(name, function);
}

}  // namespace qm
