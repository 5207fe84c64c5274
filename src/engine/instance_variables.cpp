#include "engine/instance_variables.h"

#include <cmath>

#include "engine/instance_registry.h"

namespace engine {

RValue variable_instance_get(const RValue& instance, std::string_view name) {
    if (!instance.is_numeric()) return {};
    const double number = instance.is_int64() ? static_cast<double>(instance.int64_value()) : instance.to_real();
    if (!std::isfinite(number)) return {};
    const std::shared_ptr<Instance> found = instance_get(static_cast<InstanceId>(std::trunc(number)));
    if (!found) return {};
    const Instance& i = *found;
    if (name == "x") return i.x;
    if (name == "y") return i.y;
    if (name == "xstart") return i.xstart;
    if (name == "ystart") return i.ystart;
    if (name == "id") return static_cast<double>(i.id());
    if (name == "object_index") return static_cast<double>(i.object_index());
    if (name == "visible") return i.visible;
    if (name == "persistent") return i.persistent;
    if (name == "depth") return i.depth();
    if (name == "layer") return static_cast<double>(i.layer());
    if (name == "sprite_index") return static_cast<double>(i.sprite_index);
    if (name == "mask_index") return static_cast<double>(i.mask_index);
    if (name == "image_index") return i.image_index;
    if (name == "image_speed") return i.image_speed;
    if (name == "image_xscale") return i.image_xscale;
    if (name == "image_yscale") return i.image_yscale;
    if (name == "image_angle") return i.image_angle;
    if (name == "image_blend") return static_cast<double>(i.image_blend);
    if (name == "image_alpha") return i.image_alpha;
    return {};
}

}  // namespace engine
