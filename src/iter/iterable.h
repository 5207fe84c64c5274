// A lazy, single-pass sequence over one iterator. Operators that build a sequence wrap the receiver's iterator
// itself, so a derived sequence and its receiver move together; the consuming operators walk it to the element
// that decides their answer or to its end. Nothing is ever rewound.
//
// Callbacks are callable values (methods); elements, keys and answers are RValues. Every test of an answer or a
// callback's verdict is the value's truth, and every comparison is the value model's tolerant one.
#pragma once

#include "engine/rvalue.h"
#include "iter/iterator.h"

namespace qm {

class Iterable {
public:
    // A sequence without an iterator: every operator that reads the iterator fails.
    Iterable() = default;
    explicit Iterable(IteratorRef iterator) : iterator(std::move(iterator)) {}
    // A sequence over a dynamic iterator record (a struct with `MoveNext` and `Get`); undefined gives none.
    explicit Iterable(const RValue& record);

    // Transforms: lazy, each wraps `iterator`.
    Iterable map(const RValue& mapFunc) const;
    Iterable filter(const RValue& filterFunc, const RValue& inversed = {}) const;
    Iterable map_to_var(const RValue& variableName) const;
    Iterable take(const RValue& number) const;

    // Reductions and predicates: walk the receiver now.
    RValue reduce(const RValue& func, const RValue& initial = {}) const;
    bool all_fulfill(const RValue& predicate) const;
    bool all_eq(const RValue& value) const;
    bool any(const RValue& predicate) const;
    bool any_eq(const RValue& value) const;
    bool none(const RValue& predicate) const;
    bool none_eq(const RValue& value) const;

    // Slicing and concatenation: lazy.
    Iterable take_while(const RValue& condFunc) const;
    Iterable skip(const RValue& number) const;
    Iterable skip_while(const RValue& condFunc) const;
    Iterable concat(const Iterable& other) const;

    // Terminal operations: walk the receiver now.
    RValue first(const RValue& defaultValue = {}, const RValue& condFunc = {}) const;
    RValue min_value(const RValue& defaultValue = {}, const RValue& keyFunc = {}) const;
    RValue max_value(const RValue& defaultValue = {}, const RValue& keyFunc = {}) const;
    void for_each(const RValue& func) const;
    RValue create_array() const;
    // Append every element to the platform structure with that handle (the caller's, neither made nor freed).
    void add_to_list(const RValue& list) const;
    void enqueue_to_queue(const RValue& queue) const;
    void push_to_stack(const RValue& stack) const;

    IteratorRef iterator;
};

}  // namespace qm
