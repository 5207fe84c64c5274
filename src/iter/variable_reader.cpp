#include "iter/variable_reader.h"

#include "engine/instance_variables.h"

namespace qm {

using engine::RValue;

namespace {

RValue read_variable(const RValue& self, std::span<const RValue> args) {
    const RValue& element = engine::arg(args, 0);  // the index `map` passes second is not used
    const std::string name = self.struct_value().get("variableName").to_string();
    if (element.is_struct()) return element.struct_value().get(name);
    if (element.is_method()) return {};  // a method reads as a struct without variables
    return engine::variable_instance_get(element, name);
}

}  // namespace

RValue variable_reader(const RValue& variableName) {
    RValue record = RValue::record();
    record.struct_value().set("variableName", variableName);
    return engine::make_method(read_variable, record);
}

}  // namespace qm
