// Asynchronous results. A promise starts pending and settles once, fulfilled with a value or rejected with a
// reason. Everything is synchronous: the executor runs inside `create`, continuations run inside the call that
// settles the promise, and a continuation attached to a settled promise runs inside `and_then` itself. Only the
// delayed-execution switch defers executors to the promise event loop's next Step.
//
// Two properties beyond the plain chaining rules:
// - Settling the head of a long pending chain does not nest one C++ call per link without bound: past a fixed
//   depth, further dispatches are queued and run, depth first and in the same order, before the outermost
//   settling call returns.
// - A settled promise drops its callback lists (they can never run again), so a handler that holds its own
//   promise does not keep the chain alive through a reference cycle once it has settled.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rvalue.h"

namespace qm {

class Promise;
using PromiseRef = std::shared_ptr<Promise>;

// What a handler gives back: a value that fulfils the derived promise, or a promise the derived promise adopts.
class PromiseResult {
public:
    PromiseResult() = default;
    PromiseResult(PromiseRef promise) : promise_(std::move(promise)) {}
    template <class T>
        requires std::constructible_from<engine::RValue, T>
    PromiseResult(T&& value) : value_(std::forward<T>(value)) {}

    bool is_promise() const { return promise_ != nullptr; }
    const PromiseRef& promise() const { return promise_; }
    const engine::RValue& value() const { return value_; }

private:
    engine::RValue value_;
    PromiseRef promise_;
};

// The fulfil or reject function of one promise. Cheap to copy; it keeps its promise alive, so an executor may
// store it and call it much later. Calls after the promise has settled are ignored.
class Resolver {
public:
    Resolver() = default;
    void operator()(const engine::RValue& value = {}) const;
    explicit operator bool() const { return promise_ != nullptr; }

private:
    friend class Promise;
    Resolver(PromiseRef promise, bool fulfils) : promise_(std::move(promise)), fulfils_(fulfils) {}
    PromiseRef promise_;
    bool fulfils_ = true;
};

enum class PromiseState : int64_t { pending = 0, fulfilled = 1, rejected = 2 };

class Promise : public std::enable_shared_from_this<Promise> {
public:
    using Executor = std::function<void(const Resolver& resolve, const Resolver& reject)>;
    using Handler = std::function<PromiseResult(const engine::RValue&)>;

    // A new promise whose executor runs now (or on the event loop's next Step with delayed execution on). An
    // executor that throws rejects the promise with the thrown value's text, unless it had already settled it.
    static PromiseRef create(Executor executor = {});

    // A derived promise settled by the handler's result: fulfilled with its value, adopting a returned promise,
    // rejected with the text of anything it throws. Without a rejection handler a rejection passes on to the
    // derived promise as text. Handlers may return nothing, an `RValue` (or anything that makes one) or a promise.
    template <class F>
    PromiseRef and_then(F&& on_fulfilled) {
        return then(to_handler(std::forward<F>(on_fulfilled)), {});
    }
    template <class F, class G>
    PromiseRef and_then(F&& on_fulfilled, G&& on_rejected) {
        return then(to_handler(std::forward<F>(on_fulfilled)), to_handler(std::forward<G>(on_rejected)));
    }
    // A value passes through unchanged; on_rejected handles a rejection (it receives the reason as it is).
    template <class G>
    PromiseRef and_catch(G&& on_rejected) {
        return then(pass_value(), to_handler(std::forward<G>(on_rejected)));
    }
    // Runs the callback on either settlement and passes the value or the reason on unchanged; when the callback
    // throws, the derived promise is rejected with the error's text.
    PromiseRef and_finally(std::function<void()> callback);

    PromiseState state() const { return state_; }
    const engine::RValue& value() const { return value_; }
    const engine::RValue& reason() const { return reason_; }
    // The call stack when the promise was made, when the debug switch was on then; undefined otherwise.
    const engine::RValue& debug_callstack() const { return debug_callstack_; }

    Resolver fulfill_function() { return Resolver(shared_from_this(), true); }
    Resolver reject_function() { return Resolver(shared_from_this(), false); }
    void _fulfill(const engine::RValue& value) { settle(PromiseState::fulfilled, value); }
    void _reject(const engine::RValue& reason) { settle(PromiseState::rejected, reason); }

    // Runs the executor once (the event loop calls it in delayed mode).
    void _execute();

    // Whether a rejection of this promise has somewhere to go (a rejection callback, a continuation attached
    // after it was rejected, or a promise that adopted it).
    bool rejection_handled() const { return rejection_handled_; }

    struct Private {};
    explicit Promise(Private) {}

    // Turns any handler callable into a `Handler`; one that returns nothing fulfils with undefined.
    template <class F>
    static Handler to_handler(F&& f) {
        using Result = std::invoke_result_t<F&, const engine::RValue&>;
        if constexpr (std::is_void_v<Result>) {
            return [f = std::forward<F>(f)](const engine::RValue& x) mutable -> PromiseResult {
                f(x);
                return {};
            };
        } else {
            return Handler(std::forward<F>(f));
        }
    }

private:
    struct Entry {
        Handler handler;     // empty for an adoption entry: the value or reason goes to `derived` as it is
        PromiseRef derived;
    };
    struct Dispatch;
    // Runs the entries of one settlement, or queues them when the settle calls are nested too deeply.
    static void dispatch(std::vector<Entry> entries, bool fulfilled, const engine::RValue& input);
    static void run_queued_dispatches();
    static std::vector<Dispatch>& queued_dispatches();
    static void run_entry(const Entry& entry, bool fulfilled, const engine::RValue& input);
    // Calls h with x and settles `derived` by its result; anything thrown rejects `derived` with its text.
    static void handler_step(const Handler& h, const engine::RValue& x, const PromiseRef& derived);

    PromiseRef then(Handler on_fulfilled, Handler on_rejected);
    static Handler pass_value();
    void settle(PromiseState state, const engine::RValue& input);
    // Makes `derived` follow this promise's settlement, as it is.
    void adopt_into(const PromiseRef& derived);

    Executor executor_;
    PromiseState state_ = PromiseState::pending;
    engine::RValue value_;
    engine::RValue reason_;
    std::vector<Entry> resolve_callbacks_;
    std::vector<Entry> reject_callbacks_;
    engine::RValue debug_callstack_;
    bool rejection_handled_ = false;
};

// A promise already fulfilled with value (pending until the loop's next Step in delayed mode).
PromiseRef promise_resolve(const engine::RValue& value = {});
// A promise already rejected with reason.
PromiseRef promise_reject(const engine::RValue& reason = {});

// Whether a value is a promise: a handler's result that carries one (so the derived promise adopts it), or a
// dynamic value that is a record made by the `Promise` constructor. Undefined, numbers and records of other
// types are not.
bool promises_is_promise(const PromiseResult& result);
bool promises_is_promise(const engine::RValue& value);

// The handler told about rejected promises that nobody handled. Each such promise is reported once, at the next
// check (`promises_check_uncaught`, run at the end of every frame), when it still has no rejection handler then:
// a rejection caught right after the promise is made is not reported, and one that happens later in a chain is.
using UncaughtRejectHandler = std::function<void(const PromiseRef& promise)>;
void promises_set_uncaught_handler(UncaughtRejectHandler handler);
// Reports every rejected promise that still has no rejection handler and forgets them all.
void promises_check_uncaught();
// When on, every new promise records the call stack in `debug_callstack`.
void promises_enable_debug(bool enabled);
// When on, new promises run their executors on the promise event loop's next Step.
void promises_enable_delayed_execution(bool enabled);
bool promises_delayed_execution_enabled();

// The text a thrown error becomes when it rejects a promise: the thrown value's `string` form, or the error's
// message.
engine::RValue promise_error_text(std::exception_ptr error);

}  // namespace qm
