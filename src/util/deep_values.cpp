/*
 * Compares and copies nested arrays and structs by recursion, with one Path per public call. Each
 * recursive step enters a container on the Path before visiting its children and leaves it
 * afterwards. Because of this, only a container that holds itself, directly or deeper down, is
 * refused. The same container reached along two separate branches is simply walked each time.
 */
#include "util/deep_values.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qm {

namespace {

// The arrays and structs on the path from the top value down to the current one.
class Path {
public:
    explicit Path(const char* operation) : operation_(operation) {}

    void enter(const engine::RValue& value) {
        // Containers are told apart by identity(), so two equal but separate arrays are not taken
        // for a cycle.
        const void* id = value.identity();
        if (std::find(stack_.begin(), stack_.end(), id) != stack_.end()) {
            throw engine::PlatformError(std::string(operation_) + " :: the value contains itself");
        }
        stack_.push_back(id);
    }
    void leave() { stack_.pop_back(); }

private:
    const char* operation_;
    std::vector<const void*> stack_;
};

bool deep_equal(const engine::RValue& a, const engine::RValue& b, Path& path);

bool elements_equal(const engine::RValue& x, const engine::RValue& y, Path& path) {
    // Elements whose typeof names differ are unequal before any value comparison is made.
    if (x.type_name() != y.type_name()) return false;
    if (x.is_array() || x.is_struct()) return deep_equal(x, y, path);
    return engine::values_equal(x, y);
}

bool deep_equal(const engine::RValue& a, const engine::RValue& b, Path& path) {
    // Values the platform already calls equal end the walk here, before anything is entered.
    if (engine::values_equal(a, b)) return true;
    if (a.is_array() && b.is_array()) {
        const engine::Array& x = a.array_value();
        const engine::Array& y = b.array_value();
        if (x.size() != y.size()) return false;
        path.enter(a);
        for (std::size_t i = 0; i < x.size(); ++i) {
            // A false result returns without calling leave. The stale entries do no harm, because
            // the false goes straight up to the public call, whose Path is then discarded.
            if (!elements_equal(x[i], y[i], path)) return false;
        }
        path.leave();
        return true;
    }
    if (a.is_struct() && b.is_struct()) {
        const engine::Struct& x = a.struct_value();
        const engine::Struct& y = b.struct_value();
        // Equal sizes plus every name of x being found in y mean both hold the same names, in any
        // order.
        if (x.size() != y.size()) return false;
        path.enter(a);
        for (const auto& [name, value] : x.fields()) {
            const engine::RValue* other = y.find(name);
            if (other == nullptr) return false;
            if (!elements_equal(value, *other, path)) return false;
        }
        path.leave();
        return true;
    }
    return false;
}

engine::RValue deep_copy(const engine::RValue& value, Path& path);

void deep_copy_into(const engine::RValue& source, engine::Struct& target, Path& path) {
    path.enter(source);
    const auto fields = source.struct_value().fields();
    // Each field of the source is copied deeply and set by name on the target.
    for (const auto& [name, value] : fields) target.set(name, deep_copy(value, path));
    path.leave();
}

engine::RValue deep_copy(const engine::RValue& value, Path& path) {
    if (value.is_struct()) {
        engine::RValue copy = engine::RValue::record();
        deep_copy_into(value, copy.struct_value(), path);
        return copy;
    }
    if (value.is_array()) {
        path.enter(value);
        const engine::Array& source = value.array_value();
        engine::Array elements;
        elements.reserve(source.size());
        for (const auto& element : source) elements.push_back(deep_copy(element, path));
        path.leave();
        return engine::RValue::array(std::move(elements));
    }
    // Anything that is neither a struct nor an array is returned as it is.
    return value;
}

}  // namespace

bool array_deep_equals(const engine::RValue& a, const engine::RValue& b) {
    Path path("array_deep_equals");
    return deep_equal(a, b, path);
}

bool struct_deep_equals(const engine::RValue& a, const engine::RValue& b) {
    Path path("struct_deep_equals");
    return deep_equal(a, b, path);
}

engine::RValue array_deep_cloned(const engine::RValue& array) {
    Path path("array_deep_cloned");
    return deep_copy(array, path);
}

engine::RValue struct_deep_cloned(const engine::RValue& record) {
    Path path("struct_deep_cloned");
    return deep_copy(record, path);
}

void struct_deep_clone(const engine::RValue& source, const engine::RValue& target) {
    Path path("struct_deep_clone");
    deep_copy_into(source, target.struct_value(), path);
}

}  // namespace qm
