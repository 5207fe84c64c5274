/*
 * Reads and writes the bound field by one of three routes: the accessors made by the typed-record
 * constructor when they exist, else the struct's field by name, else the instance's variable by
 * name. getter_of and setter_of wrap a shared binding in the callables an entry keeps, each
 * capturing the shared_ptr, so the binding lives as long as either callable does.
 */
#include "menu/field_binding.h"

#include <stdexcept>
#include <string>

#include "engine/instance_variables.h"

namespace qm {

FieldBinding::FieldBinding(engine::RValue struct_or_instance_, std::string field_name_, MenuCallback callback_)
    : struct_or_instance(std::move(struct_or_instance_)),
      field_name(std::move(field_name_)),
      callback(std::move(callback_)) {
    // Caught where the menu is built rather than as a write that goes nowhere.
    if (!struct_or_instance.is_struct() && !struct_or_instance.is_numeric())
        throw std::invalid_argument("a field binding needs a struct or an instance id, not " +
                                    std::string(struct_or_instance.type_name()) + " (field \"" + field_name + "\")");
}

engine::RValue FieldBinding::_field_binding_get() const {
    // Only the typed-record constructor sets these accessors, and it leaves struct_or_instance at
    // its default, so they must be tried before the struct and instance routes.
    if (read_member_) return read_member_();
    if (struct_or_instance.is_struct()) return struct_or_instance.struct_value().get(field_name);
    // Anything not a struct passed the constructor's numeric test, so it is an instance id here;
    // reading passes the RValue itself, while writing converts it with to_int64.
    return engine::variable_instance_get(struct_or_instance, field_name);
}

MenuResult FieldBinding::_field_binding_set(const engine::RValue& value) const {
    if (write_member_) write_member_(value);
    else if (struct_or_instance.is_struct()) struct_or_instance.struct_value().set(field_name, value);
    else
        engine::variable_instance_set(struct_or_instance.to_int64(), field_name, value);
    return callback ? callback() : MENU_RESULT_NONE;
}

MenuGetter FieldBinding::getter_of(const std::shared_ptr<FieldBinding>& binding) {
    return [binding] { return binding->_field_binding_get(); };
}

MenuSetter FieldBinding::setter_of(const std::shared_ptr<FieldBinding>& binding) {
    return [binding](const engine::RValue& value) { return binding->_field_binding_set(value); };
}

}  // namespace qm
