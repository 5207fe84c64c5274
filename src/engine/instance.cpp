/*
 * Holds the draw and bounding-box hooks in file-scope pointers, null until installed, so without
 * them the default drawing does nothing and the box is a point at x, y.
 */
#include "engine/instance.h"

#include "engine/layer.h"
#include "engine/rvalue.h"

namespace engine {
namespace {
DrawSelfHook g_draw_self = nullptr;
BboxHook g_bbox = nullptr;
}

Instance::Instance() { alarm.fill(-1); }

Instance::~Instance() = default;

double Instance::depth() const {
    // When layer_find does not return the layer, the depth stored when the layer was set is used.
    if (layer_ != no_layer)
        if (const Layer* l = layer_find(layer_)) return l->depth;
    return depth_;
}

void Instance::set_depth(double depth) {
    depth_ = depth;
    layer_ = no_layer;
}

void Instance::set_layer(LayerId layer) {
    if (layer != no_layer) depth_ = layer_get_depth(layer);  // raises for an unknown layer
    layer_ = layer;
}

void Instance::on_draw() { draw_self(*this); }

Instance::Bbox Instance::bbox() const {
    if (g_bbox) return g_bbox(*this);
    return {x, y, x, y};
}

void set_bbox_hook(BboxHook hook) { g_bbox = hook; }

void set_draw_self_hook(DrawSelfHook hook) { g_draw_self = hook; }

void draw_self(Instance& instance) {
    if (g_draw_self) g_draw_self(instance);
}

}  // namespace engine
