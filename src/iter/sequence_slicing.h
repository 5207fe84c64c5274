// The iterators of `take_while`, `skip`, `skip_while` and `concat`. Fields are public so that a walk's state can
// be inspected.
#pragma once

#include "iter/iterator.h"

namespace qm {

// Elements while condFunc(element, i) holds. It keeps no end state: a further `MoveNext` tests the next element
// afresh. Answers are the numbers 1 and 0.
class TakeWhileIterator final : public Iterator {
public:
    TakeWhileIterator(IteratorRef it, RValue condFunc);
    RValue MoveNext() override;
    RValue Get() override { return get(); }

    IteratorRef it;
    RValue condFunc;
    double i = 0;
    GetOperation get;
};

// Drops the first `number` source steps on the first `MoveNext`, whatever the source answers meanwhile.
class SkipIterator final : public Iterator {
public:
    SkipIterator(IteratorRef it, RValue number);
    RValue MoveNext() override;
    RValue Get() override { return get(); }

    IteratorRef it;
    double skipped = 0;  // grows by one at every test of the skipping loop
    RValue number;
    GetOperation get;
};

// Drops elements while condFunc(element, i) holds, then passes the rest through untested.
class SkipWhileIterator final : public Iterator {
public:
    SkipWhileIterator(IteratorRef it, RValue condFunc);
    RValue MoveNext() override;
    RValue Get() override { return get(); }

    IteratorRef it;
    RValue condFunc;
    double i = 0;
    bool skipped = false;
    GetOperation get;
};

// The first iterator's elements, then the second's; it switches once, when the first answers anything not true.
class ConcatIterator final : public Iterator {
public:
    ConcatIterator(IteratorRef firstIt, IteratorRef secondIt)
        : firstIt(std::move(firstIt)), secondIt(std::move(secondIt)), activeIt(this->firstIt) {}
    RValue MoveNext() override;
    RValue Get() override { return iterator_get(activeIt); }

    IteratorRef firstIt;
    IteratorRef secondIt;
    IteratorRef activeIt;
};

}  // namespace qm
