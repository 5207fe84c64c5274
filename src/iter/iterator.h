// The iterator contract shared by every lazy sequence: `MoveNext` steps to the next element and answers a value
// whose truth says whether there is one; `Get` reads the element the iterator stands on. Sources and the
// operators' wrappers are C++ records with public state fields; a dynamic record (a struct with `MoveNext` and
// `Get` members) takes part through RecordIterator.
#pragma once

#include <functional>
#include <memory>

#include "engine/rvalue.h"

namespace qm {

using engine::RValue;

class Iterator;
using IteratorRef = std::shared_ptr<Iterator>;

// A reading operation taken from an iterator: it keeps acting on that iterator's current element.
using GetOperation = std::function<RValue()>;

class Iterator : public std::enable_shared_from_this<Iterator> {
public:
    virtual ~Iterator() = default;

    // Answers are passed on unchanged by wrappers (true/false, 1/0 or undefined); consumers test their truth.
    virtual RValue MoveNext() = 0;
    virtual RValue Get() = 0;

    // The `Get` a wrapper takes over when it is built. For a dynamic record this reads its member now.
    virtual GetOperation fetch_get();
};

// An iterator given as a dynamic record: its `MoveNext` and `Get` members are looked up at every call, so a
// record that lacks them, or a value that is no struct, fails when the member is first read.
class RecordIterator final : public Iterator {
public:
    explicit RecordIterator(RValue record) : record(std::move(record)) {}

    RValue MoveNext() override;
    RValue Get() override;
    GetOperation fetch_get() override;

    RValue record;
};

// Steps `it`, failing with a clear error when the sequence was built without an iterator.
RValue iterator_move_next(const IteratorRef& it);
RValue iterator_get(const IteratorRef& it);
// Takes over `it`'s reading operation (a wrapper does this when it is built).
GetOperation iterator_fetch_get(const IteratorRef& it);

// Reads member `name` of a struct value and calls it with `self` bound to the struct when the member is an
// unbound method. A value that is no struct raises the platform's error for reading a variable.
RValue call_member(const RValue& record, std::string_view name, std::span<const RValue> args = {});

}  // namespace qm
