// The sources of lazy sequences: arrays and lists walked live by position, maps walked live by key, structs by
// the names taken when the source is made, numeric ranges in steps of 1, one value, or nothing. Each factory
// makes a new iterator and a new Iterable over it; the iterators' fields are public so a walk can be inspected.
#pragma once

#include "iter/iterable.h"

namespace qm {

// The texts thrown by the one-value and empty sources.
inline constexpr const char* kIterableNotInitiated = "Not initiated.";
inline constexpr const char* kIterableEmpty = "Empty iterable contains nothing.";

// A new pair record of a key and its value, as the pair sources return from every `Get`.
RValue KeyValuePair(RValue key, RValue value);

class ArrayIterator final : public Iterator {
public:
    explicit ArrayIterator(RValue array) : array(std::move(array)) {}
    RValue MoveNext() override;  // compares with the array's length now, so added elements are visited
    RValue Get() override;       // raises the array-bounds error outside the array

    RValue array;
    double index = -1;
};

class ArrayReverseIterator final : public Iterator {
public:
    explicit ArrayReverseIterator(RValue array);
    RValue MoveNext() override;
    RValue Get() override;

    RValue array;
    RValue index;  // the length at creation; undefined when the value was no array
};

// Lists are walked like arrays, by position in the live list; a position outside it reads as undefined.
class ListIterator final : public Iterator {
public:
    explicit ListIterator(RValue list) : list(std::move(list)) {}
    RValue MoveNext() override;  // compares with the list's size now, so added values are visited
    RValue Get() override;

    RValue list;  // the list's handle
    double index = -1;
};

class ListReverseIterator final : public Iterator {
public:
    explicit ListReverseIterator(RValue list);  // reads the size now: a bad handle fails here
    RValue MoveNext() override;
    RValue Get() override;

    RValue list;
    double index;
};

// A live walk over a map's keys in the map's own first-to-next order; it answers the numbers 1 and 0. The
// three map sources differ only in what `Get` reads for the current key.
class MapWalkIterator : public Iterator {
public:
    explicit MapWalkIterator(RValue map) : map(std::move(map)) {}
    RValue MoveNext() override;

    RValue map;  // the map's handle
    RValue key;
    bool initiated = false;
};

class MapKeysIterator final : public MapWalkIterator {
public:
    using MapWalkIterator::MapWalkIterator;
    RValue Get() override { return key; }
};

class MapValuesIterator final : public MapWalkIterator {
public:
    using MapWalkIterator::MapWalkIterator;
    RValue Get() override;
};

class MapKeyValuePairsIterator final : public MapWalkIterator {
public:
    using MapWalkIterator::MapWalkIterator;
    RValue Get() override;  // a new KeyValuePair at every call
};

class RangeIterator final : public Iterator {
public:
    RangeIterator(RValue first, RValue last) : first(std::move(first)), last(std::move(last)) {}
    RValue MoveNext() override;  // answers undefined, not false, at the end
    RValue Get() override { return current; }

    RValue first;
    RValue last;
    RValue current;
};

class RangeDescendingIterator final : public Iterator {
public:
    RangeDescendingIterator(RValue first, RValue last) : first(std::move(first)), last(std::move(last)) {}
    RValue MoveNext() override;
    RValue Get() override { return current; }

    RValue first;
    RValue last;
    RValue current;
};

class OneIterator final : public Iterator {
public:
    explicit OneIterator(RValue value) : value(std::move(value)) {}
    RValue MoveNext() override;
    RValue Get() override;  // throws "Not initiated." before the first step

    RValue value;
    bool initiated = false;
};

class EmptyIterator final : public Iterator {
public:
    RValue MoveNext() override { return false; }
    RValue Get() override;  // always throws "Empty iterable contains nothing."
};

Iterable array_iterable(const RValue& array);
Iterable array_reverse_iterable(const RValue& array);
Iterable list_iterable(const RValue& list);
Iterable list_reverse_iterable(const RValue& list);
Iterable map_keys_iterable(const RValue& map);
Iterable map_values_iterable(const RValue& map);
Iterable map_key_value_pairs_iterable(const RValue& map);
Iterable struct_keys_iterable(const RValue& record);
Iterable struct_values_iterable(const RValue& record);
Iterable struct_key_value_pairs_iterable(const RValue& record);
// Both bounds are included when whole: first, first + 1, ... up to the first value not less than `last`.
// A `first` that is undefined is refused (it would never end).
Iterable range_iterable(const RValue& first, const RValue& last = {});
Iterable range_descending_iterable(const RValue& first, const RValue& last = {});
Iterable one_iterable(const RValue& value);
Iterable empty_iterable();

}  // namespace qm
