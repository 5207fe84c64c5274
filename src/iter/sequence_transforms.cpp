/*
 * Implements the transforming operators by wrapping an Iterable's iterator in a new one that pulls
 * from it on demand. Nothing runs until a walk calls MoveNext. The filter and take iterators fetch
 * the source's get operation once, at construction, and forward Get to it.
 */
#include "iter/sequence_transforms.h"

#include "iter/iterable.h"
#include "iter/value_order.h"
#include "iter/variable_reader.h"

namespace qm {

RValue MapIterator::MoveNext() {
    if (!iterator_move_next(it).truthy()) return false;
    // The index counts only successful steps, so the first element gets index 0.
    index += 1;
    return true;
}

RValue MapIterator::Get() {
    const RValue args[] = {iterator_get(it), index};
    return mapFunc.call(args);
}

FilterIterator::FilterIterator(IteratorRef it, RValue filterFunc, RValue inversed)
    : it(std::move(it)), filterFunc(std::move(filterFunc)), inversed(std::move(inversed)),
      get(iterator_fetch_get(this->it)) {}

RValue FilterIterator::MoveNext() {
    for (;;) {
        if (!iterator_move_next(it).truthy()) return false;
        index += 1;
        const RValue args[] = {get(), index};
        bool verdict = filterFunc.call(args).truthy();
        // With `inversed` truthy, the elements whose verdict was false are the ones kept.
        if (inversed.truthy()) verdict = !verdict;
        if (verdict) return true;
    }
}

TakeIterator::TakeIterator(IteratorRef it, RValue number)
    : it(std::move(it)), number(std::move(number)), get(iterator_fetch_get(this->it)) {}

RValue TakeIterator::MoveNext() {
    const double before = taken;
    taken += 1;
    // With number 2, the calls that see taken 0 and 1 pass through. The third sees 2 >= 2 and
    // answers false without touching the source.
    if (ordered_greater_equal(before, number)) return false;
    return iterator_move_next(it);
}

Iterable Iterable::map(const RValue& mapFunc) const {
    return Iterable(std::make_shared<MapIterator>(iterator, mapFunc));
}

Iterable Iterable::filter(const RValue& filterFunc, const RValue& inversed) const {
    // An undefined flag becomes false, so plain filtering keeps the true verdicts.
    const RValue flag = inversed.is_undefined() ? RValue(false) : inversed;
    return Iterable(std::make_shared<FilterIterator>(iterator, filterFunc, flag));
}

Iterable Iterable::map_to_var(const RValue& variableName) const {
    return map(variable_reader(variableName));
}

Iterable Iterable::take(const RValue& number) const {
    return Iterable(std::make_shared<TakeIterator>(iterator, number));
}

}  // namespace qm
