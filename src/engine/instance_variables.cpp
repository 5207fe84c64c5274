// Instance variables by name: the built-ins, the object's own fields, then variables set at run time.
#include <cmath>

#include <fmt/format.h>

#include "engine/instance_variables.h"

#include "engine/instance.h"
#include "engine/instance_registry.h"
#include "engine/rvalue.h"

namespace engine {
namespace {

// One name the scripts can reach through get_variable. The accessors are plain function pointers,
// so the whole table can be a constant array.
struct BuiltIn {
    const char* name;
    RValue (*get)(const Instance&);
    void (*set)(Instance&, const RValue&);  // nullptr: read-only
};

double real_of(const RValue& v) { return v.to_real(); }
// Truncates toward zero before narrowing, so 2.9 stores 2 and -2.9 stores -2; the integer
// built-ins such as layer and sprite_index use it.
int int_of(const RValue& v) { return static_cast<int>(std::trunc(v.to_real())); }

// find_built_in searches this table front to back, so these names take precedence over an object's
// fields and run-time variables of the same name. The four bbox entries recompute bbox() on every
// read and cannot be set.
const BuiltIn kBuiltIns[] = {
    {"id", [](const Instance& i) { return RValue(static_cast<double>(i.id())); }, nullptr},
    {"object_index", [](const Instance& i) { return RValue(static_cast<double>(i.object_index())); }, nullptr},
    {"x", [](const Instance& i) { return RValue(i.x); }, [](Instance& i, const RValue& v) { i.x = real_of(v); }},
    {"y", [](const Instance& i) { return RValue(i.y); }, [](Instance& i, const RValue& v) { i.y = real_of(v); }},
    {"xstart", [](const Instance& i) { return RValue(i.xstart); },
     [](Instance& i, const RValue& v) { i.xstart = real_of(v); }},
    {"ystart", [](const Instance& i) { return RValue(i.ystart); },
     [](Instance& i, const RValue& v) { i.ystart = real_of(v); }},
    {"depth", [](const Instance& i) { return RValue(i.depth()); },
     [](Instance& i, const RValue& v) { i.set_depth(real_of(v)); }},
    {"layer", [](const Instance& i) { return RValue(static_cast<double>(i.layer())); },
     [](Instance& i, const RValue& v) { i.set_layer(int_of(v)); }},
    {"visible", [](const Instance& i) { return RValue(i.visible); },
     [](Instance& i, const RValue& v) { i.visible = v.truthy(); }},
    {"persistent", [](const Instance& i) { return RValue(i.persistent); },
     [](Instance& i, const RValue& v) { i.persistent = v.truthy(); }},
    {"sprite_index", [](const Instance& i) { return RValue(i.sprite_index); },
     [](Instance& i, const RValue& v) { i.sprite_index = int_of(v); }},
    {"mask_index", [](const Instance& i) { return RValue(i.mask_index); },
     [](Instance& i, const RValue& v) { i.mask_index = int_of(v); }},
    {"image_index", [](const Instance& i) { return RValue(i.image_index); },
     [](Instance& i, const RValue& v) { i.image_index = real_of(v); }},
    {"image_speed", [](const Instance& i) { return RValue(i.image_speed); },
     [](Instance& i, const RValue& v) { i.image_speed = real_of(v); }},
    {"image_xscale", [](const Instance& i) { return RValue(i.image_xscale); },
     [](Instance& i, const RValue& v) { i.image_xscale = real_of(v); }},
    {"image_yscale", [](const Instance& i) { return RValue(i.image_yscale); },
     [](Instance& i, const RValue& v) { i.image_yscale = real_of(v); }},
    {"image_angle", [](const Instance& i) { return RValue(i.image_angle); },
     [](Instance& i, const RValue& v) { i.image_angle = real_of(v); }},
    {"image_blend", [](const Instance& i) { return RValue(i.image_blend); },
     [](Instance& i, const RValue& v) { i.image_blend = int_of(v); }},
    {"image_alpha", [](const Instance& i) { return RValue(i.image_alpha); },
     [](Instance& i, const RValue& v) { i.image_alpha = real_of(v); }},
    {"bbox_left", [](const Instance& i) { return RValue(i.bbox().left); }, nullptr},
    {"bbox_top", [](const Instance& i) { return RValue(i.bbox().top); }, nullptr},
    {"bbox_right", [](const Instance& i) { return RValue(i.bbox().right); }, nullptr},
    {"bbox_bottom", [](const Instance& i) { return RValue(i.bbox().bottom); }, nullptr},
};

// Linear scan with exact, case-sensitive comparison; nullptr when the name is not a built-in.
const BuiltIn* find_built_in(std::string_view name) {
    for (const BuiltIn& b : kBuiltIns)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

// Looks in three places in a fixed order: built-ins, then the fields the object exposes through
// read_field, then the run-time struct. A name found nowhere, or an instance with no run-time
// variables yet, gives a default RValue.
RValue Instance::get_variable(std::string_view name) const {
    if (const BuiltIn* b = find_built_in(name)) return b->get(*this);
    RValue out;
    if (read_field(name, out)) return out;
    return variables_ ? variables_->get(name) : RValue();
}

// Uses the same order as get_variable, so a write lands where a later read looks. A read-only
// built-in throws PlatformError, a field that write_field accepts is written in place, and
// anything else goes to the run-time struct, which is created on the first such write.
void Instance::set_variable(std::string_view name, const RValue& value) {
    if (const BuiltIn* b = find_built_in(name)) {
        if (!b->set) throw PlatformError(fmt::format("Variable {} is read only", name));
        b->set(*this, value);
        return;
    }
    if (write_field(name, value)) return;
    if (!variables_) variables_ = std::make_shared<Struct>("instance");
    variables_->set(name, value);
}

// True for every built-in name, although variable_names does not list them.
bool Instance::has_variable(std::string_view name) const {
    if (find_built_in(name)) return true;
    RValue ignored;
    if (read_field(name, ignored)) return true;
    return variables_ && variables_->has(name);
}

// Lists the object's fields first, then the run-time variables in the struct's order; built-ins
// are not included.
std::vector<std::string> Instance::variable_names() const {
    std::vector<std::string> names;
    field_names(names);
    if (variables_)
        for (const std::string& n : variables_->names()) names.push_back(n);
    return names;
}

// An unknown or destroyed id gives a default RValue, because instance_get returns nullptr for it.
RValue variable_instance_get(InstanceId id, std::string_view name) {
    auto inst = instance_get(id);
    return inst ? inst->get_variable(name) : RValue();
}

// A write to an id that names no instance is dropped without error; read-only built-ins still
// throw.
void variable_instance_set(InstanceId id, std::string_view name, const RValue& value) {
    if (auto inst = instance_get(id)) inst->set_variable(name, value);
}

bool variable_instance_exists(InstanceId id, std::string_view name) {
    auto inst = instance_get(id);
    return inst && inst->has_variable(name);
}

// Accepts an int64 or a real. Non-numeric values, NaN and the infinities give a default RValue,
// and a finite real is truncated toward zero, so 3.7 looks up id 3.
RValue variable_instance_get(const RValue& instance, std::string_view name) {
    if (!instance.is_numeric()) return {};
    const double number = instance.is_int64() ? static_cast<double>(instance.int64_value()) : instance.to_real();
    if (!std::isfinite(number)) return {};
    return variable_instance_get(static_cast<InstanceId>(std::trunc(number)), name);
}

std::vector<std::string> variable_instance_get_names(InstanceId id) {
    auto inst = instance_get(id);
    return inst ? inst->variable_names() : std::vector<std::string>{};
}

}  // namespace engine
