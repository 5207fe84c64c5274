/*
 * Builds the iterators that sequences start from, and wraps each new one in an Iterable. Array and
 * list walkers keep a position that MoveNext checks against the container's current length.
 * Reverse walkers start from the length read at construction and count down. Map walkers ask the
 * live map for its first key and then for each next key. Struct sources take the names once, walk
 * them as an array, and map each name through a method bound to a record holding the struct, so a
 * value is read only when its element is fetched.
 */
#include "iter/sequence_sources.h"

#include <cmath>
#include <string>

#include "engine/ds_registry.h"
#include "iter/array_access.h"
#include "iter/sequence_transforms.h"
#include "iter/value_order.h"

namespace qm {

namespace {

// Builds a new array of the names the struct reports, in the order they come.
RValue struct_variable_names(const RValue& record) {
    if (!record.is_struct()) {
        throw engine::PlatformError("variable_struct_get_names: argument is not a struct but " +
                                    std::string(record.type_name()));
    }
    engine::Array names;
    for (std::string& name : record.struct_value().names()) names.emplace_back(std::move(name));
    return RValue::array(std::move(names));
}

// `variable_struct_get` of the source record's struct `s`: undefined for a name it no longer has.
RValue read_struct_variable(const RValue& self, const RValue& name) {
    // `self` is the holder made by struct_reader. Its field `s` is the struct itself, so a value
    // changed after the source was made is read as it is now.
    const RValue& record = self.struct_value().get("s");
    return record.struct_value().get(name.to_string());
}

// A reader bound to a new record whose one field `s` holds the struct, as the struct sources hand to `map`.
RValue struct_reader(const RValue& record, engine::NativeFunction read) {
    // Each source gets a fresh anonymous holder, so the reader finds the struct through `self` and
    // captures nothing.
    RValue holder = RValue::record();
    holder.struct_value().set("s", record);
    return engine::make_method(std::move(read), holder);
}

// A range counts in steps of exactly one. Past 2^53, and from an infinite start, adding one no longer moves the
// count by one (or at all), and the walk would never reach its end: it stops with an error instead.
void require_exact_step(const RValue& before, const RValue& after) {
    // From 5 to 6 the step is 1 and passes. At 2^53 = 9007199254740992, adding one gives the same
    // double, so the step is 0 and the walk stops with the error. From an infinite start the
    // difference is not a finite 1 either.
    const RValue step = engine::value_subtract(after, before);
    if (!step.is_numeric() || !engine::eq(std::abs(step.to_real()), 1.0))
        throw engine::ThrownValue("A range cannot count on from " + before.to_string() + " in steps of 1.");
}

}  // namespace

// Each call makes a new record, so a pair handed out earlier is not changed as the walk goes on.
RValue KeyValuePair(RValue key, RValue value) {
    RValue pair = RValue::record("KeyValuePair");
    pair.struct_value().set("key", std::move(key));
    pair.struct_value().set("value", std::move(value));
    return pair;
}

RValue ArrayIterator::MoveNext() {
    // The length is read at every step: elements added during (or after) the walk are visited.
    const RValue last = engine::value_subtract(array_length(array), 1);
    // The index starts at -1. For a length of 3 the steps reach 0, 1 and 2, and the fourth call
    // answers false. An empty array fails -1 < -1 at once.
    if (ordered_less(index, last)) {
        index += 1;
        return true;
    }
    return false;
}

RValue ArrayIterator::Get() { return array_get(array, index); }

// Reads `this->array` because the parameter has already been moved into the field, which is
// declared before `index` and so is initialised first. Starting at the length puts the first step
// on the last position.
ArrayReverseIterator::ArrayReverseIterator(RValue array) : array(std::move(array)), index(array_length(this->array)) {}

RValue ArrayReverseIterator::MoveNext() {
    // For a length of 2 the index goes 2 → 1 → 0, then 0 > 0 fails. Growth after construction is
    // never seen.
    if (ordered_greater(index, 0)) {
        index = engine::value_subtract(index, 1);
        return true;
    }
    return false;
}

RValue ArrayReverseIterator::Get() { return array_get(array, index.to_real()); }

RValue ListIterator::MoveNext() {
    // The handle is resolved and the size read at every step. For an empty list the bound is -1,
    // so the walk ends at once.
    const double size = engine::ds_list_size(engine::ds_index(list));
    if (engine::lt(index, size - 1)) {
        index += 1;
        return true;
    }
    return false;
}

RValue ListIterator::Get() { return engine::ds_list_find_value(engine::ds_index(list), index); }

// As in the array case, `this->list` is read because the parameter was already moved into the
// field.
ListReverseIterator::ListReverseIterator(RValue list)
    : list(std::move(list)), index(engine::ds_list_size(engine::ds_index(this->list))) {}

RValue ListReverseIterator::MoveNext() {
    if (engine::gt(index, 0)) {
        index -= 1;
        return true;
    }
    return false;
}

RValue ListReverseIterator::Get() { return engine::ds_list_find_value(engine::ds_index(list), index); }

RValue MapWalkIterator::MoveNext() {
    // The map is asked at every step, so the walk follows the live map.
    const int id = engine::ds_index(map);
    // Before the first step there is no current key to ask from, so the first call asks for the
    // first key instead. An undefined key marks the end, so an empty map ends at once.
    if (!initiated) {
        key = engine::ds_map_find_first(id);
        initiated = true;
    } else {
        key = engine::ds_map_find_next(id, key);
    }
    // Answers numbers rather than booleans; the walks test them for truth.
    return key.is_undefined() ? 0 : 1;
}

// Reads the value stored now under the current key.
RValue MapValuesIterator::Get() { return engine::ds_map_find_value(engine::ds_index(map), key); }

RValue MapKeyValuePairsIterator::Get() {
    return KeyValuePair(key, engine::ds_map_find_value(engine::ds_index(map), key));
}

RValue RangeIterator::MoveNext() {
    // Undefined `current` means not started, which is why the factories refuse an undefined
    // `first`. The first call only sets `first`.
    if (current.is_undefined()) {
        current = first;
        return true;
    }
    const RValue before = current;
    current = engine::value_add(current, 1);
    // The end is decided on the value before the step. With first 1 and last 2.5 the walk yields
    // 1, 2 and 3, and the step from 3 ends it. The error check comes after, so the ending step
    // never raises it. `current` is left one step past the last value yielded.
    if (!ordered_less(before, last)) return {};
    require_exact_step(before, current);
    return true;
}

RValue RangeDescendingIterator::MoveNext() {
    if (current.is_undefined()) {
        current = first;
        return true;
    }
    const RValue before = current;
    current = engine::value_subtract(current, 1);
    // Mirrors the ascending case: with first 3 and last 1 the walk yields 3, 2 and 1, and the step
    // from 1 ends it.
    if (!ordered_greater(before, last)) return {};
    require_exact_step(before, current);
    return true;
}

RValue OneIterator::MoveNext() {
    // The first call answers true and every later call false, because `initiated` is never reset.
    if (initiated) return false;
    initiated = true;
    return true;
}

RValue OneIterator::Get() {
    // Once initiated, Get keeps answering the value, even after the walk has ended.
    if (!initiated) throw engine::ThrownValue(kIterableNotInitiated);
    return value;
}

RValue EmptyIterator::Get() { throw engine::ThrownValue(kIterableEmpty); }

Iterable array_iterable(const RValue& array) { return Iterable(std::make_shared<ArrayIterator>(array)); }

Iterable array_reverse_iterable(const RValue& array) {
    return Iterable(std::make_shared<ArrayReverseIterator>(array));
}

Iterable list_iterable(const RValue& list) { return Iterable(std::make_shared<ListIterator>(list)); }

Iterable list_reverse_iterable(const RValue& list) { return Iterable(std::make_shared<ListReverseIterator>(list)); }

Iterable map_keys_iterable(const RValue& map) { return Iterable(std::make_shared<MapKeysIterator>(map)); }

Iterable map_values_iterable(const RValue& map) { return Iterable(std::make_shared<MapValuesIterator>(map)); }

Iterable map_key_value_pairs_iterable(const RValue& map) {
    return Iterable(std::make_shared<MapKeyValuePairsIterator>(map));
}

// The names are taken now. A field added later is not visited, and a removed one reads as
// undefined in the value sources.
Iterable struct_keys_iterable(const RValue& record) { return array_iterable(struct_variable_names(record)); }

Iterable struct_values_iterable(const RValue& record) {
    // `map` calls the reader with the name and its index; only the name is used.
    return struct_keys_iterable(record).map(struct_reader(
        record, [](const RValue& self, std::span<const RValue> args) {
            return read_struct_variable(self, engine::arg(args, 0));
        }));
}

Iterable struct_key_value_pairs_iterable(const RValue& record) {
    return struct_keys_iterable(record).map(struct_reader(
        record, [](const RValue& self, std::span<const RValue> args) {
            const RValue& name = engine::arg(args, 0);
            return KeyValuePair(name, read_struct_variable(self, name));
        }));
}

Iterable range_iterable(const RValue& first, const RValue& last) {
    // A range from undefined would set its current value back to undefined at every step and never end.
    if (first.is_undefined()) throw engine::ThrownValue("Range start is undefined.");
    return Iterable(std::make_shared<RangeIterator>(first, last));
}

Iterable range_descending_iterable(const RValue& first, const RValue& last) {
    // Refused for the same reason as in the ascending range.
    if (first.is_undefined()) throw engine::ThrownValue("Range start is undefined.");
    return Iterable(std::make_shared<RangeDescendingIterator>(first, last));
}

Iterable one_iterable(const RValue& value) { return Iterable(std::make_shared<OneIterator>(value)); }

Iterable empty_iterable() { return Iterable(std::make_shared<EmptyIterator>()); }

}  // namespace qm
