/*
 * An undefined record leaves the iterator null rather than wrapping it.
 */
#include "iter/iterable.h"

namespace qm {

Iterable::Iterable(const RValue& record) {
    if (!record.is_undefined()) iterator = std::make_shared<RecordIterator>(record);
}

}  // namespace qm
