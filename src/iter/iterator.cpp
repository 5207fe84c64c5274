#include "iter/iterator.h"

#include <string>

namespace qm {

namespace {

[[noreturn]] void raise_missing_iterator(std::string_view member) {
    throw engine::PlatformError("unable to read " + std::string(member) +
                                ": the sequence has no iterator (its iterator is undefined)");
}

RValue read_member(const RValue& record, std::string_view name) {
    if (!record.is_struct()) {
        throw engine::PlatformError("unable to read variable " + std::string(name) + " of a value of type " +
                                    std::string(record.type_name()));
    }
    return record.struct_value().get(name);
}

// Calls a member the way a method call on the record does: an unbound method runs with the record as self.
RValue call_as_member(const RValue& record, const RValue& member, std::span<const RValue> args) {
    if (member.is_method()) return member.method_value().call_as(record, args);
    return member.call(args);
}

}  // namespace

GetOperation Iterator::fetch_get() {
    return [self = shared_from_this()] { return self->Get(); };
}

RValue RecordIterator::MoveNext() { return call_member(record, "MoveNext"); }

RValue RecordIterator::Get() { return call_member(record, "Get"); }

GetOperation RecordIterator::fetch_get() {
    // The member is read now and kept: replacing the record's `Get` later does not change the wrapper's.
    RValue member = read_member(record, "Get");
    return [record = record, member = std::move(member)] { return call_as_member(record, member, {}); };
}

RValue iterator_move_next(const IteratorRef& it) {
    if (!it) raise_missing_iterator("MoveNext");
    return it->MoveNext();
}

RValue iterator_get(const IteratorRef& it) {
    if (!it) raise_missing_iterator("Get");
    return it->Get();
}

GetOperation iterator_fetch_get(const IteratorRef& it) {
    if (!it) raise_missing_iterator("Get");
    return it->fetch_get();
}

RValue call_member(const RValue& record, std::string_view name, std::span<const RValue> args) {
    return call_as_member(record, read_member(record, name), args);
}

}  // namespace qm
