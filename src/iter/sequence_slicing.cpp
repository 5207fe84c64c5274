/*
 * Implements the lazy slicing operators. Each one wraps the receiver's iterator in a new iterator,
 * so stepping the result also steps the receiver. The wrappers that read elements take over the
 * source's Get when they are built. Concat instead reads from whichever source is active.
 */
#include "iter/sequence_slicing.h"

#include "iter/iterable.h"
#include "iter/value_order.h"

namespace qm {

namespace {

constexpr double kLargestSkip = 9007199254740992.0;  // 2^53

}  // namespace

TakeWhileIterator::TakeWhileIterator(IteratorRef it, RValue condFunc)
    : it(std::move(it)), condFunc(std::move(condFunc)), get(iterator_fetch_get(this->it)) {}

RValue TakeWhileIterator::MoveNext() {
    if (!iterator_move_next(it).truthy()) return 0;
    const RValue element = iterator_get(it);
    // The index counts the elements tested so far; it is taken before the increment, so the first
    // element gets 0.
    const double index = i;
    i += 1;
    const RValue args[] = {element, index};
    return condFunc.call(args).truthy() ? 1 : 0;
}

SkipIterator::SkipIterator(IteratorRef it, RValue number)
    : it(std::move(it)), number(std::move(number)), get(iterator_fetch_get(this->it)) {}

RValue SkipIterator::MoveNext() {
    // Counting by one cannot pass 2^53 (the counter stops growing there), so a larger count, infinity among
    // them, would skip for ever.
    if (skipped == 0 && ordered_greater_equal(number, kLargestSkip))
        throw engine::ThrownValue("Cannot skip " + number.to_string() + " elements: the count must be below " +
                                  RValue(kLargestSkip).to_string() + ".");
    for (;;) {
        const double before = skipped;
        skipped += 1;
        // skipped is bumped before each test, so with number 2 the tests see 0, 1 and 2 and the
        // source moves twice; the step below then gives the answer. On later calls the loop breaks
        // at once, and the call just steps the source.
        if (!ordered_less(before, number)) break;
        iterator_move_next(it);  // the source's answer is not looked at while skipping
    }
    return iterator_move_next(it);
}

SkipWhileIterator::SkipWhileIterator(IteratorRef it, RValue condFunc)
    : it(std::move(it)), condFunc(std::move(condFunc)), get(iterator_fetch_get(this->it)) {}

RValue SkipWhileIterator::MoveNext() {
    // Once skipped is set, the loop is bypassed and each call simply steps the source.
    while (!skipped && iterator_move_next(it).truthy()) {
        const RValue element = iterator_get(it);
        const double index = i;
        i += 1;
        const RValue args[] = {element, index};
        if (!condFunc.call(args).truthy()) {
            skipped = true;
            // Answers true for the first element that is kept, without stepping again, so Get
            // reads that same element.
            return true;
        }
    }
    return iterator_move_next(it);
}

RValue ConcatIterator::MoveNext() {
    RValue answer = iterator_move_next(activeIt);
    // Only a failing answer from the first source causes the switch. Once on the second source,
    // its answers pass straight through, including its end.
    if (!answer.truthy() && activeIt == firstIt) {
        activeIt = secondIt;
        answer = iterator_move_next(activeIt);
    }
    return answer;
}

Iterable Iterable::take_while(const RValue& condFunc) const {
    return Iterable(std::make_shared<TakeWhileIterator>(iterator, condFunc));
}

Iterable Iterable::skip(const RValue& number) const {
    return Iterable(std::make_shared<SkipIterator>(iterator, number));
}

Iterable Iterable::skip_while(const RValue& condFunc) const {
    return Iterable(std::make_shared<SkipWhileIterator>(iterator, condFunc));
}

Iterable Iterable::concat(const Iterable& other) const {
    return Iterable(std::make_shared<ConcatIterator>(iterator, other.iterator));
}

}  // namespace qm
