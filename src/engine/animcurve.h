// Animation curves: assets of named channels, each a list of points (position, value) over positions 0 to 1,
// evaluated by interpolating between neighbouring points. Presentation uses them for squash, stretch and
// easing shapes. Curves are registered by the asset manifest at their fixed asset index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimCurvePoint {
    double posx = 0;
    double value = 0;
};

enum class AnimCurveType {
    Linear,  // straight lines between points
    Smooth,  // an ease-in-out (smoothstep) between points, flat at every point
};

struct AnimCurveChannel {
    std::string name;
    AnimCurveType type = AnimCurveType::Linear;
    // Ordered by position.
    std::vector<AnimCurvePoint> points;
};

struct AnimCurve {
    std::string name;
    std::vector<AnimCurveChannel> channels;
};

// Registers a curve at its asset index, replacing any there. The points of each channel are sorted by position.
void animcurve_register(int index, AnimCurve curve);
bool animcurve_exists(int index);
// The curve, or nullptr when there is none at the index.
const AnimCurve* animcurve_get(int index);
// A channel by name or by its position in the curve; nullptr when the curve or the channel does not exist.
const AnimCurveChannel* animcurve_get_channel(int curve, std::string_view name);
const AnimCurveChannel* animcurve_get_channel(int curve, int channel_index);
// The channel's value at `pos`: positions before the first point give its value, after the last point the last
// value; a channel without points gives 0.
double animcurve_channel_evaluate(const AnimCurveChannel& channel, double pos);
void animcurves_clear();

}  // namespace engine
