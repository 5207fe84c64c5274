// The field that a field-bound menu entry edits: a struct's field or an instance's variable by name, or a
// member of a typed record. The entry reads it for display and writes it when the user changes it; after each
// write the optional callback runs and its result is the write's result.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/rvalue.h"
#include "menu/menu_entry_callables.h"
#include "util/value_ops.h"

namespace qm {

class FieldBinding {
public:
    // A struct (held by reference) or an instance id (held by its id only, so the instance may go); any other
    // owner is a programming error (std::invalid_argument).
    FieldBinding(engine::RValue struct_or_instance, std::string field_name, MenuCallback callback = {});

    // A member of a typed record, held by reference. The value written is converted to the member's type: a
    // bool takes the value's truth, a number its number, a text its text form.
    template <class T, class F>
    FieldBinding(std::shared_ptr<T> record, F T::*member, MenuCallback callback_ = {})
        : callback(std::move(callback_)) {
        read_member_ = [record, member] { return to_rvalue(record.get()->*member); };
        write_member_ = [record, member](const engine::RValue& value) {
            F& field = record.get()->*member;
            if constexpr (std::is_same_v<F, bool>) field = value.truthy();
            else if constexpr (std::is_arithmetic_v<F>) field = static_cast<F>(value.to_real());
            else if constexpr (std::is_same_v<F, std::string>) field = value.to_string();
            else field = value;
        };
    }

    engine::RValue struct_or_instance;
    std::string field_name;
    MenuCallback callback;

    // The field's value; undefined for a missing field or an instance that no longer exists.
    engine::RValue _field_binding_get() const;
    // Writes the value (a struct's missing field is created), then returns callback() when there is one, else
    // MENU_RESULT_NONE; the callback thus sees the new value.
    MenuResult _field_binding_set(const engine::RValue& value) const;

    // The getter and setter an entry is given; both share this binding.
    static MenuGetter getter_of(const std::shared_ptr<FieldBinding>& binding);
    static MenuSetter setter_of(const std::shared_ptr<FieldBinding>& binding);

private:
    std::function<engine::RValue()> read_member_;
    std::function<void(const engine::RValue&)> write_member_;
};

using FieldBindingRef = std::shared_ptr<FieldBinding>;

}  // namespace qm
