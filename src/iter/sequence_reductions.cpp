// The folding and testing operators. They step the receiver's own iterator (no wrapper) and the tests stop at
// the element that decides their answer, leaving the iterator standing on it.
#include "iter/iterable.h"

namespace qm {

namespace {

// Walks `seq` until `visit` returns true (a decision) or the sequence ends; answers whether it decided.
template <typename Visit>
bool walk_until(const Iterable& seq, Visit visit) {
    for (;;) {
        if (!iterator_move_next(seq.iterator).truthy()) return false;
        if (visit(iterator_get(seq.iterator))) return true;
    }
}

bool holds(const RValue& predicate, const RValue& element) {
    const RValue args[] = {element};
    return predicate.call(args).truthy();
}

}  // namespace

RValue Iterable::reduce(const RValue& func, const RValue& initial) const {
    RValue accumulator = initial;
    double counter = 0;
    walk_until(*this, [&](const RValue& element) {
        const RValue args[] = {accumulator, element, counter};
        accumulator = func.call(args);
        counter += 1;
        return false;
    });
    return accumulator;
}

bool Iterable::all_fulfill(const RValue& predicate) const {
    return !walk_until(*this, [&](const RValue& element) { return !holds(predicate, element); });
}

bool Iterable::any(const RValue& predicate) const {
    return walk_until(*this, [&](const RValue& element) { return holds(predicate, element); });
}

bool Iterable::none(const RValue& predicate) const {
    return !walk_until(*this, [&](const RValue& element) { return holds(predicate, element); });
}

bool Iterable::all_eq(const RValue& value) const {
    return !walk_until(*this, [&](const RValue& element) { return !engine::values_equal(element, value); });
}

bool Iterable::any_eq(const RValue& value) const {
    return walk_until(*this, [&](const RValue& element) { return engine::values_equal(element, value); });
}

bool Iterable::none_eq(const RValue& value) const {
    return !walk_until(*this, [&](const RValue& element) { return engine::values_equal(element, value); });
}

}  // namespace qm
