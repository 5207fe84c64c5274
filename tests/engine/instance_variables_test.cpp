/*
 * Checks reading and writing instance variables by name. It covers built-ins such as id, x and
 * visible, a C++ field exposed through read_field and write_field, and variables made by a first
 * write. WithEnergy is registered for obj_creature inside an empty probe::Scope, and the old
 * factory is restored by hand at the end.
 */
#include <gtest/gtest.h>

#include "engine/rvalue.h"
#include "engine/instance_variables.h"
#include "instance_probe.h"

using namespace engine;

namespace {

// An object that exposes one C++ field by name.
class WithEnergy : public Instance {
public:
    double energy = 5;

protected:
    // Returning false reports that the name is not one of this class's fields.
    bool read_field(std::string_view name, RValue& out) const override {
        if (name != "energy") return false;
        out = RValue(energy);
        return true;
    }
    bool write_field(std::string_view name, const RValue& value) override {
        if (name != "energy") return false;
        energy = value.to_real();
        return true;
    }
    // "energy" comes ahead of the later variable "speed" in variable_instance_get_names.
    void field_names(std::vector<std::string>& names) const override { names.push_back("energy"); }
};

TEST(InstanceVariables, BuiltInsFieldsAndVariablesByName) {
    probe::Scope scope({});
    ObjectFactory saved = object_register<WithEnergy>(obj::obj_creature);
    auto inst = instance_create_depth_as<WithEnergy>(10, 20, 3, obj::obj_creature);
    InstanceId id = inst->id();

    EXPECT_EQ(variable_instance_get(id, "id").to_real(), static_cast<double>(id));
    EXPECT_EQ(variable_instance_get(id, "object_index").to_real(), obj::obj_creature);
    EXPECT_EQ(variable_instance_get(id, "y").to_real(), 20);
    variable_instance_set(id, "x", RValue(7.5));
    EXPECT_EQ(inst->x, 7.5);
    variable_instance_set(id, "visible", RValue(false));
    EXPECT_FALSE(inst->visible);
    // id cannot be written by name; the attempt throws.
    EXPECT_THROW(variable_instance_set(id, "id", RValue(1.0)), PlatformError);

    variable_instance_set(id, "energy", RValue(2.0));
    EXPECT_EQ(inst->energy, 2);
    EXPECT_TRUE(variable_instance_get(id, "speed").is_undefined());
    EXPECT_FALSE(variable_instance_exists(id, "speed"));
    // "speed" is not a field, so this write creates an instance variable instead of failing.
    variable_instance_set(id, "speed", RValue(4.0));  // a new variable of this instance
    EXPECT_TRUE(variable_instance_exists(id, "speed"));
    EXPECT_EQ(variable_instance_get(id, "speed").to_real(), 4);
    EXPECT_EQ(variable_instance_get_names(id), (std::vector<std::string>{"energy", "speed"}));

    // A destroyed instance: reads through its id give undefined, writes are ignored; the object stays readable.
    instance_destroy(id);
    // Once destroyed, the id no longer resolves, so this write is dropped and energy stays 2.
    // get_variable on the held object still finds speed at 4.
    variable_instance_set(id, "energy", RValue(9.0));
    EXPECT_EQ(inst->energy, 2);
    EXPECT_TRUE(variable_instance_get(id, "x").is_undefined());
    EXPECT_EQ(inst->get_variable("speed").to_real(), 4);
    EXPECT_TRUE(variable_instance_get(noone, "x").is_undefined());
    object_set_factory(obj::obj_creature, saved);
}

}  // namespace
