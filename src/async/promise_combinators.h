// Waiting on several promises at once. Each combination is itself a promise; since continuations run
// synchronously, one whose deciding elements are already settled is settled before the call returns. Every
// reason they deliver is the element's reason as text.
#pragma once

#include <vector>

#include "async/promise.h"

namespace qm {

// Fulfilled with the elements' values in element order once all have fulfilled; rejected with the first
// rejection. An empty array gives a promise already fulfilled with a new empty array.
PromiseRef promise_all(const std::vector<PromiseRef>& promises);
// Fulfilled with the first value; rejected with the array of every element's reason, in element order, once all
// have rejected. An empty array gives a promise already rejected with an empty array.
PromiseRef promise_any(const std::vector<PromiseRef>& promises);
// Settled as the first element to settle (the lowest index among those already settled). An empty array gives a
// promise that stays pending.
PromiseRef promise_race(const std::vector<PromiseRef>& promises);
// Fulfilled, once every element has settled, with one outcome record per element in element order:
// { status: "fulfilled", value } or { status: "rejected", reason }. An empty array gives a promise already
// fulfilled with a new empty array.
PromiseRef promise_all_settled(const std::vector<PromiseRef>& promises);

}  // namespace qm
