// The platform's stack of values: last in, first out. Reading an empty stack gives undefined.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/rvalue.h"

namespace engine {

class DsStack {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void push(RValue value) { items_.push_back(std::move(value)); }
    RValue pop() {
        if (items_.empty()) return {};
        RValue out = std::move(items_.back());
        items_.pop_back();
        return out;
    }
    RValue top() const { return items_.empty() ? RValue() : items_.back(); }
    // Bottom first.
    const std::vector<RValue>& items() const { return items_; }

private:
    std::vector<RValue> items_;
};

}  // namespace engine
