// The platform's priority queue of values: the exact order rules of PriorityQueue, with values compared by the
// platform's value comparison (shared values by identity) when a value is looked up. Reading an empty queue, or
// looking up a value that is not in it, gives undefined.
#pragma once

#include <cstddef>

#include "engine/priority_queue.h"
#include "engine/rvalue.h"

namespace engine {

struct ValuesEqual {
    bool operator()(const RValue& a, const RValue& b) const { return values_equal(a, b); }
};

class DsPriority {
public:
    std::size_t size() const { return queue_.size(); }
    bool empty() const { return queue_.empty(); }
    void clear() { queue_.clear(); }
    void add(RValue value, double priority) { queue_.add(std::move(value), priority); }

    RValue find_min() const { return queue_.empty() ? RValue() : *queue_.find_min(); }
    RValue find_max() const { return queue_.empty() ? RValue() : *queue_.find_max(); }
    RValue delete_min() { return queue_.empty() ? RValue() : queue_.remove_at(queue_.min_index()); }
    RValue delete_max() { return queue_.empty() ? RValue() : queue_.remove_at(queue_.max_index()); }
    // The priority of the first entry holding the value; undefined when none does.
    RValue find_priority(const RValue& value) const {
        auto p = queue_.find_priority(value);
        return p ? RValue(*p) : RValue();
    }
    void change_priority(const RValue& value, double priority) { queue_.change_priority(value, priority); }
    void delete_value(const RValue& value) { queue_.delete_value(value); }

    const PriorityQueue<RValue, ValuesEqual>& queue() const { return queue_; }

private:
    PriorityQueue<RValue, ValuesEqual> queue_;
};

}  // namespace engine
