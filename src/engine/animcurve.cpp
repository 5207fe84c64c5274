/*
 * Holds every registered curve in one map keyed by asset index, created on first use, and answers
 * look-ups and evaluations against it. The getters return pointers into that map, so
 * animcurves_clear leaves any pointer taken earlier dangling.
 */
#include "engine/animcurve.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

std::map<int, AnimCurve>& curves() {
    static std::map<int, AnimCurve> all;
    return all;
}

}  // namespace

void animcurve_register(int index, AnimCurve curve) {
    for (AnimCurveChannel& c : curve.channels) {
        // stable_sort keeps points with the same position in their given order: evaluation
        // approaches the first of such a pair and continues from the second.
        std::stable_sort(c.points.begin(), c.points.end(),
                         [](const AnimCurvePoint& a, const AnimCurvePoint& b) { return a.posx < b.posx; });
    }
    curves()[index] = std::move(curve);
}

bool animcurve_exists(int index) { return curves().count(index) != 0; }

const AnimCurve* animcurve_get(int index) {
    const auto it = curves().find(index);
    return it == curves().end() ? nullptr : &it->second;
}

const AnimCurveChannel* animcurve_get_channel(int curve, std::string_view name) {
    const AnimCurve* c = animcurve_get(curve);
    if (c == nullptr) return nullptr;
    for (const AnimCurveChannel& ch : c->channels) {
        if (ch.name == name) return &ch;
    }
    return nullptr;
}

const AnimCurveChannel* animcurve_get_channel(int curve, int channel_index) {
    const AnimCurve* c = animcurve_get(curve);
    if (c == nullptr || channel_index < 0 || channel_index >= static_cast<int>(c->channels.size())) return nullptr;
    return &c->channels[static_cast<std::size_t>(channel_index)];
}

double animcurve_channel_evaluate(const AnimCurveChannel& channel, double pos) {
    const auto& p = channel.points;
    if (p.empty()) return 0;
    if (!(pos > p.front().posx)) return p.front().value;  // NaN positions land here too
    if (pos >= p.back().posx) return p.back().value;
    // The first point strictly after pos; the one before it is at or before pos.
    const auto next = std::upper_bound(p.begin(), p.end(), pos,
                                       [](double v, const AnimCurvePoint& q) { return v < q.posx; });
    const AnimCurvePoint& a = *(next - 1);
    const AnimCurvePoint& b = *next;
    // The gap is never zero, since a lies at or before pos and b strictly after it. With points
    // (0,0) and (1,10) at pos 0.25, t is 0.25 and the linear value is 2.5. Smooth turns t into
    // 0.0625 * 2.5 = 0.15625, giving 1.5625.
    double t = (pos - a.posx) / (b.posx - a.posx);
    if (channel.type == AnimCurveType::Smooth) t = t * t * (3 - 2 * t);
    return a.value + (b.value - a.value) * t;
}

void animcurves_clear() { curves().clear(); }

}  // namespace engine
