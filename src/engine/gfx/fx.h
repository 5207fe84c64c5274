// Layer filter effects. "_filter_large_blur" (parameter "g_Radius", in pixels) blurs what a layer draws:
// the layer's drawing goes into a work surface between fx_begin and fx_end, which then lays it blurred over
// the target. Handles stay valid until destroyed; headless they keep their parameters and draw nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A new effect of a known filter type; -1 (with a message) for an unknown one.
int fx_create(std::string_view name);
bool fx_exists(int fx);
void fx_destroy(int fx);
std::string fx_get_name(int fx);
void fx_set_parameter(int fx, std::string_view parameter, std::vector<double> values);
void fx_set_parameter(int fx, std::string_view parameter, double value);
std::vector<double> fx_get_parameter(int fx, std::string_view parameter);
void fx_set_single_layer(int fx, bool single);
bool fx_get_single_layer(int fx);

// Around a layer's drawing (called by the layer draw hooks).
void fx_begin(int fx);
void fx_end(int fx);

}  // namespace engine
