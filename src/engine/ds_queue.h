// The platform's queue of values: first in, first out. Reading an empty queue gives undefined.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/rvalue.h"

namespace engine {

class DsQueue {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void enqueue(RValue value) { items_.push_back(std::move(value)); }
    RValue dequeue() {
        if (items_.empty()) return {};
        RValue out = std::move(items_.front());
        items_.pop_front();
        return out;
    }
    RValue head() const { return items_.empty() ? RValue() : items_.front(); }
    RValue tail() const { return items_.empty() ? RValue() : items_.back(); }
    const std::deque<RValue>& items() const { return items_; }

private:
    std::deque<RValue> items_;
};

}  // namespace engine
