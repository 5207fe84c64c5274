// The iterators of the transforming operators `map`, `filter`, `map_to_var` and `take`. Each holds its source in
// `it`; the fields are public so that a walk's state can be inspected.
#pragma once

#include "iter/iterator.h"

namespace qm {

// Each element replaced by mapFunc(element, index); nothing is cached, so every `Get` calls both again.
class MapIterator final : public Iterator {
public:
    MapIterator(IteratorRef it, RValue mapFunc) : it(std::move(it)), mapFunc(std::move(mapFunc)) {}
    RValue MoveNext() override;
    RValue Get() override;

    IteratorRef it;
    RValue mapFunc;
    double index = -1;  // position of the current element among those this iterator yielded
};

// The source elements whose verdict is true (false when `inversed`); it reads through the source's own `Get`.
class FilterIterator final : public Iterator {
public:
    FilterIterator(IteratorRef it, RValue filterFunc, RValue inversed);
    RValue MoveNext() override;
    RValue Get() override { return get(); }

    IteratorRef it;
    RValue filterFunc;
    RValue inversed;
    double index = -1;  // position of the source element examined last, passing or not
    GetOperation get;
};

// At most `number` elements; `taken` counts every call of `MoveNext`, also after the limit.
class TakeIterator final : public Iterator {
public:
    TakeIterator(IteratorRef it, RValue number);
    RValue MoveNext() override;
    RValue Get() override { return get(); }

    IteratorRef it;
    double taken = 0;
    RValue number;
    GetOperation get;
};

}  // namespace qm
