// An instance of an object: the built-in variables every instance has and the event handlers the frame loop
// calls. An object is a class derived from `Instance` (or from its parent object's class); running the parent's
// handler of an event is a call of the base class's handler.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RValue;
class Struct;

using InstanceId = int64_t;
using ObjectIndex = int;
using LayerId = int;

// Special instance values of the platform.
inline constexpr InstanceId self = -1;
inline constexpr InstanceId other = -2;
inline constexpr InstanceId all = -3;
inline constexpr InstanceId noone = -4;
inline constexpr InstanceId global = -5;

// Instance ids start here and grow by one; they are never reused within a run.
inline constexpr InstanceId first_instance_id = 100000;
// The parent of an object that has none, and an index that names no object.
inline constexpr ObjectIndex no_object = -1;
inline constexpr LayerId no_layer = -1;
inline constexpr int alarm_count = 12;

class Instance : public std::enable_shared_from_this<Instance> {
public:
    Instance();
    virtual ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    InstanceId id() const { return id_; }
    ObjectIndex object_index() const { return object_index_; }
    // False once the instance has been destroyed (or removed by a room change); the object stays readable
    // while something holds it.
    bool exists() const { return alive_; }

    // An instance on a layer draws at the layer's depth; assigning a depth takes it off its layer.
    double depth() const;
    void set_depth(double depth);
    LayerId layer() const { return layer_; }
    // Puts the instance on a layer of the current room (no_layer: back to its own depth).
    void set_layer(LayerId layer);

    // Built-in variables.
    double x = 0;
    double y = 0;
    double xstart = 0;
    double ystart = 0;
    bool visible = true;
    bool persistent = false;
    int sprite_index = -1;
    int mask_index = -1;
    double image_index = 0;
    double image_speed = 1;
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0;
    int image_blend = 0xFFFFFF;
    double image_alpha = 1;
    // Steps left until each alarm fires; -1 when off.
    std::array<int, alarm_count> alarm{};

    // The bounding box in room coordinates (from the sprite's mask, origin and scale; a point at x, y without
    // a sprite or before the graphics layer is installed).
    struct Bbox {
        double left, top, right, bottom;
    };
    Bbox bbox() const;

    // Variables by name, as the game's dynamic code reads them: the built-ins, then the object's own fields
    // (read_field / write_field), then variables set by name. Reading a missing one gives undefined.
    RValue get_variable(std::string_view name) const;
    // Sets a built-in or a field of the object; any other name becomes a variable of this instance.
    void set_variable(std::string_view name, const RValue& value);
    bool has_variable(std::string_view name) const;
    // The names of the object's fields and of the variables set by name (not the built-ins), in order.
    std::vector<std::string> variable_names() const;

    // Event handlers. A derived object overrides the ones it has; calling the base class's handler runs the
    // parent object's.
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_clean_up() {}
    virtual void on_begin_step() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_alarm(int alarm_number) {}
    virtual void on_draw_begin() {}
    // Objects without a Draw handler of their own get the default drawing (the sprite with its image values).
    virtual void on_draw();
    virtual void on_draw_end() {}
    virtual void on_draw_gui_begin() {}
    virtual void on_draw_gui() {}
    virtual void on_draw_gui_end() {}
    virtual void on_room_start() {}
    // `async_load` is the reply's record (a struct value).
    virtual void on_async_http(const RValue& async_load) {}
    // A message a sprite's frame sends while it animates.
    virtual void on_broadcast(std::string_view message) {}

protected:
    // An object exposes its C++ fields to get_variable/set_variable by overriding these. read_field answers
    // false for a name it does not have; write_field answers false to leave the name to a variable by name.
    virtual bool read_field(std::string_view name, RValue& out) const { return false; }
    virtual bool write_field(std::string_view name, const RValue& value) { return false; }
    virtual void field_names(std::vector<std::string>& names) const {}

private:
    friend class InstanceRegistry;
    std::shared_ptr<Struct> variables_;  // variables set by name, made on first use
    InstanceId id_ = noone;
    ObjectIndex object_index_ = no_object;
    double depth_ = 0;
    LayerId layer_ = no_layer;
    bool alive_ = false;
};

// The default drawing of an instance (installed by the graphics layer; headless it stays empty).
using DrawSelfHook = void (*)(Instance& instance);
void set_draw_self_hook(DrawSelfHook hook);
void draw_self(Instance& instance);

// Computes an instance's bounding box from its sprite (installed by the graphics layer).
using BboxHook = Instance::Bbox (*)(const Instance& instance);
void set_bbox_hook(BboxHook hook);

}  // namespace engine
