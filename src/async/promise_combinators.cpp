/*
 * Combines several promises into one promise. Each combinator creates a promise whose executor
 * attaches a fulfilment continuation and a rejection continuation to every element. Those
 * continuations share one heap state, held through a shared_ptr that outlives the executor. The
 * state holds an array in element order, a counter, a settled flag and the resolvers, and the
 * deciding continuation calls the captured resolver. promise_race keeps no state and forwards
 * straight to its resolvers.
 */
#include "async/promise_combinators.h"

#include <memory>
#include <stdexcept>

namespace qm {

using engine::RValue;

namespace {

// Element i of the array; a missing promise fails the combination's executor like any executor error.
const PromiseRef& element(const std::vector<PromiseRef>& promises, std::size_t i) {
    // Checked only when the executor reaches index i, so elements before a missing one already
    // have their continuations attached when the throw ends the loop.
    if (!promises[i]) throw std::invalid_argument("element " + std::to_string(i) + " is not a promise");
    return promises[i];
}

// Shared by every continuation of one promise_all. The counter is compared against the array size,
// and rejected stops later fulfilments from writing.
struct PromiseAllState {
    double num_of_resolved = 0;
    bool rejected = false;
    RValue values_array;
    Resolver resolve;
    Resolver reject;
};

struct PromiseAnyState {
    double num_of_rejected = 0;
    bool resolved = false;
    RValue reasons_array;
    Resolver resolve;
    Resolver reject;
};

struct PromiseAllSettledState {
    RValue results;
    double num_of_non_settled = 0;
    Resolver resolve;
};

RValue new_array(std::size_t n) { return RValue::array(engine::Array(n)); }

// Builds the record that promise_all_settled reports for one element: a PromiseOutcome with its
// status, and the payload under field ("value" or "reason").
RValue outcome(const char* status, const char* field, const RValue& payload) {
    RValue record = RValue::record("PromiseOutcome");
    record.struct_value().set("status", RValue(status));
    record.struct_value().set(field, payload);
    return record;
}

}  // namespace

PromiseRef promise_all(const std::vector<PromiseRef>& promises) {
    if (promises.empty()) return promise_resolve(RValue::array());
    return Promise::create([promises](const Resolver& resolve, const Resolver& reject) {
        const std::size_t n = promises.size();
        // Created inside the executor, so each run of it gets a fresh state; the shared_ptr
        // captured by every continuation keeps that state alive after the executor returns.
        auto state = std::make_shared<PromiseAllState>();
        state->values_array = new_array(n);
        state->resolve = resolve;
        state->reject = reject;
        for (std::size_t i = 0; i < n; ++i) {
            element(promises, i)
                ->and_then([state, i](const RValue& value) {
                    if (state->rejected) return;
                    // Stored at i rather than appended, so the array follows element order. If
                    // three elements fulfil in the order 2, 0, 1, the count reaches 3 on the last
                    // one and the array is [v0, v1, v2].
                    state->values_array.array_value()[i] = value;
                    state->num_of_resolved += 1;
                    if (state->num_of_resolved >= static_cast<double>(state->values_array.array_value().size()))
                        state->resolve(state->values_array);
                })
                ->and_catch([state](const RValue& reason) {
                    // Set before reject, so any later fulfilment returns at once instead of
                    // filling the array.
                    state->rejected = true;
                    state->reject(reason);
                });
        }
    });
}

PromiseRef promise_any(const std::vector<PromiseRef>& promises) {
    // Nothing can ever fulfil it: settled at once rather than left pending.
    if (promises.empty()) return promise_reject(RValue::array());
    return Promise::create([promises](const Resolver& resolve, const Resolver& reject) {
        const std::size_t n = promises.size();
        auto state = std::make_shared<PromiseAnyState>();
        state->reasons_array = new_array(n);
        state->resolve = resolve;
        state->reject = reject;
        for (std::size_t i = 0; i < n; ++i) {
            element(promises, i)
                ->and_then([state](const RValue& value) {
                    state->resolved = true;
                    state->resolve(value);
                })
                ->and_catch([state, i](const RValue& reason) {
                    // Once any element has fulfilled, rejections are no longer counted, so the
                    // all-rejected rejection cannot follow a fulfilment.
                    if (state->resolved) return;
                    state->reasons_array.array_value()[i] = reason;
                    state->num_of_rejected += 1;
                    if (state->num_of_rejected >= static_cast<double>(state->reasons_array.array_value().size()))
                        state->reject(state->reasons_array);
                });
        }
    });
}

PromiseRef promise_race(const std::vector<PromiseRef>& promises) {
    return Promise::create([promises](const Resolver& resolve, const Resolver& reject) {
        // Each element forwards straight to the shared resolvers. With no elements, nothing is
        // attached and the promise stays pending.
        for (std::size_t i = 0; i < promises.size(); ++i) {
            element(promises, i)
                ->and_then([resolve](const RValue& value) { resolve(value); })
                ->and_catch([reject](const RValue& reason) { reject(reason); });
        }
    });
}

PromiseRef promise_all_settled(const std::vector<PromiseRef>& promises) {
    // Every element of nothing has settled: fulfilled at once rather than left pending.
    if (promises.empty()) return promise_resolve(RValue::array());
    // The reject resolver goes unused, because this combination is only ever fulfilled.
    return Promise::create([promises](const Resolver& resolve, const Resolver&) {
        const std::size_t n = promises.size();
        auto state = std::make_shared<PromiseAllSettledState>();
        state->results = new_array(n);
        // Counts down from n; each settlement, fulfilled or rejected, takes one off, and reaching
        // 0 fulfils. For n = 2, one rejection leaves 1, and the next fulfilment brings it to 0 and
        // delivers both records.
        state->num_of_non_settled = static_cast<double>(n);
        state->resolve = resolve;
        for (std::size_t i = 0; i < n; ++i) {
            element(promises, i)
                ->and_then([state, i](const RValue& value) {
                    state->results.array_value()[i] = outcome("fulfilled", "value", value);
                    state->num_of_non_settled -= 1;
                    if (state->num_of_non_settled <= 0) state->resolve(state->results);
                })
                ->and_catch([state, i](const RValue& reason) {
                    state->results.array_value()[i] = outcome("rejected", "reason", reason);
                    state->num_of_non_settled -= 1;
                    if (state->num_of_non_settled <= 0) state->resolve(state->results);
                });
        }
    });
}

}  // namespace qm
