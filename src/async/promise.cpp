/*
 * Implements the promises declared in the header. `create` runs an executor, or enqueues it in
 * delayed mode. A Resolver calls `settle`, which stores the outcome, takes the matching callback
 * list and hands it to `dispatch`. `dispatch` runs the entries directly while the nesting depth
 * allows. Past that depth it pushes them onto a static queue, which the outermost dispatch drains
 * in nested-call order. `then` and `adopt_into` attach entries, or run them at once on a settled
 * promise. Rejections that nobody handled are collected for `promises_check_uncaught`, which an
 * installed frame backend calls at the end of each frame.
 */
#include "async/promise.h"

#include <exception>
#include <iterator>
#include <string>

#include "async/promise_event_loop.h"
#include "engine/callstack.h"
#include "engine/frame_backend.h"


namespace qm {

using engine::RValue;

namespace {

// Process-wide settings that `create`, `settle` and the uncaught check read.
struct Switches {
    UncaughtRejectHandler uncaught_handler;
    bool debug = false;
    bool delayed = false;
};

Switches& switches() {
    static Switches s;
    return s;
}

// Runs the uncaught check at the end of every frame, once a handler has been installed.
class UncaughtCheck : public engine::FrameBackend {
public:
    void end_frame() override { promises_check_uncaught(); }
};

// Rejected promises without a rejection handler, waiting for the next uncaught check.
std::vector<PromiseRef>& unhandled_rejections() {
    static std::vector<PromiseRef> list;
    return list;
}

// Settle calls nested deeper than this queue their callbacks instead of calling them from inside.
constexpr int kMaxDispatchDepth = 128;
// Counts dispatch frames on the C++ stack, including each entry run from the queue.
int g_dispatch_depth = 0;

// Decrements the depth on every exit from the scope, including an exception.
struct DepthGuard {
    DepthGuard() { ++g_dispatch_depth; }
    ~DepthGuard() { --g_dispatch_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

}  // namespace

// What remains of one settlement's entries; `next` is the index of the next entry to run, so a
// partly run dispatch can resume.
struct Promise::Dispatch {
    std::vector<Entry> entries;
    bool fulfilled;
    RValue input;
    std::size_t next = 0;
};

std::vector<Promise::Dispatch>& Promise::queued_dispatches() {
    static std::vector<Dispatch> queue;
    return queue;
}

// The catch order decides the text. For example, `throw std::runtime_error("x")` gives "x", and a
// thrown int gives "unknown error".
RValue promise_error_text(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const engine::ThrownValue& thrown) {
        return RValue(thrown.value().to_string());
    } catch (const std::exception& e) {
        return RValue(std::string(e.what()));
    } catch (const RValue& value) {
        return RValue(value.to_string());
    } catch (const std::string& text) {
        return RValue(text);
    } catch (const char* text) {
        return RValue(std::string(text));
    } catch (...) {
        return RValue("unknown error");
    }
}

void Resolver::operator()(const RValue& value) const {
    // A default-constructed Resolver has no promise and does nothing.
    if (!promise_) return;
    if (fulfils_)
        promise_->_fulfill(value);
    else
        promise_->_reject(value);
}

PromiseRef Promise::create(Executor executor) {
    auto promise = std::make_shared<Promise>(Private{});
    promise->executor_ = std::move(executor);
    // The call stack is taken only at creation, and only while the debug switch is on.
    if (switches().debug) promise->debug_callstack_ = engine::debug_get_callstack();
    if (switches().delayed) {
        // The executor stays stored; the event loop calls `_execute` for it later.
        promise_event_loop_enqueue(promise);
        return promise;
    }
    promise->_execute();
    return promise;
}

void Promise::_execute() {
    // The executor is released once it has run: whatever it captured no longer lives as long as the promise.
    Executor executor = std::move(executor_);
    // Cleared, so a second `_execute` finds no executor and returns; the executor runs at most
    // once.
    executor_ = nullptr;
    if (!executor) return;
    try {
        executor(fulfill_function(), reject_function());
    } catch (...) {
        // If the executor had already settled the promise, `settle` ignores this rejection.
        _reject(promise_error_text(std::current_exception()));
    }
}

void Promise::settle(PromiseState state, const RValue& input) {
    // Only the first settlement counts; later fulfil or reject calls return here.
    if (state_ != PromiseState::pending) return;
    state_ = state;
    const bool fulfilled = state == PromiseState::fulfilled;
    if (fulfilled)
        value_ = input;
    else
        reason_ = input;
    // Only the list that matches the outcome runs; the other list is discarded below.
    std::vector<Entry> entries = std::move(fulfilled ? resolve_callbacks_ : reject_callbacks_);
    if (!fulfilled) {
        // A rejection that reaches at least one entry counts as handled.
        if (!entries.empty()) rejection_handled_ = true;
        // Kept for the next uncaught check only while someone listens for them.
        if (!rejection_handled_ && switches().uncaught_handler) unhandled_rejections().push_back(shared_from_this());
    }
    // Neither list can run again; dropping both frees the handlers and whatever they hold.
    resolve_callbacks_ = {};
    reject_callbacks_ = {};
    // Runs after the state and lists are updated, so a handler that attaches to this promise sees
    // it settled and runs at once.
    dispatch(std::move(entries), fulfilled, input);
}

void Promise::dispatch(std::vector<Entry> entries, bool fulfilled, const RValue& input) {
    if (entries.empty()) return;
    // For example, at depth 128 the entries wait in the queue instead of adding another nested
    // call.
    if (g_dispatch_depth >= kMaxDispatchDepth) {
        queued_dispatches().push_back(Dispatch{std::move(entries), fulfilled, input});
        return;
    }
    {
        DepthGuard guard;
        std::vector<Dispatch>& queue = queued_dispatches();
        // Only dispatches queued by these entries push the queue past `base`; older items lie
        // below it.
        const std::size_t base = queue.size();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            run_entry(entries[i], fulfilled, input);
            // Something below was queued: the rest of these entries go under it, so that they still run after
            // it, as they would have after the nested calls.
            if (queue.size() > base && i + 1 < entries.size()) {
                Dispatch rest{std::vector<Entry>(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(i + 1)),
                                                 std::make_move_iterator(entries.end())),
                              fulfilled, input};
                queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(base), std::move(rest));
                break;
            }
        }
    }
    // Only the outermost dispatch drains the queue; nested ones leave it alone.
    if (g_dispatch_depth == 0) run_queued_dispatches();
}

void Promise::run_queued_dispatches() {
    // Last queued first, one entry at a time: a dispatch queued by an entry runs before the rest of the entries
    // it interrupted, which is the order the nested calls would have had.
    std::vector<Dispatch>& queue = queued_dispatches();
    while (!queue.empty()) {
        Dispatch& top = queue.back();
        if (top.next >= top.entries.size()) {
            queue.pop_back();
            continue;
        }
        // The entry, flag and input are copied out first, because `run_entry` may push onto the
        // queue, which can move its elements and invalidate `top`.
        const Entry entry = std::move(top.entries[top.next++]);
        const bool fulfilled = top.fulfilled;
        const RValue input = top.input;
        // The depth is 1 here, so settles inside this entry dispatch directly again until the
        // limit is reached.
        DepthGuard guard;
        run_entry(entry, fulfilled, input);
    }
}

void Promise::run_entry(const Entry& entry, bool fulfilled, const RValue& input) {
    // An adoption entry passes the value or reason on unchanged, without going through a handler.
    if (!entry.handler) {
        if (fulfilled)
            entry.derived->_fulfill(input);
        else
            entry.derived->_reject(input);
        return;
    }
    handler_step(entry.handler, input, entry.derived);
}

void Promise::handler_step(const Handler& h, const RValue& x, const PromiseRef& derived) {
    try {
        PromiseResult result = h(x);
        // A returned promise settles `derived` later, through `adopt_into`.
        if (promises_is_promise(result)) {
            result.promise()->adopt_into(derived);
        } else {
            derived->_fulfill(result.value());
        }
    } catch (...) {
        derived->_reject(promise_error_text(std::current_exception()));
    }
}

void Promise::adopt_into(const PromiseRef& derived) {
    switch (state_) {
    case PromiseState::pending:
        // Both lists get an entry, so `derived` follows either outcome.
        resolve_callbacks_.push_back(Entry{{}, derived});
        reject_callbacks_.push_back(Entry{{}, derived});
        break;
    case PromiseState::fulfilled:
        derived->_fulfill(value_);
        break;
    case PromiseState::rejected:
        rejection_handled_ = true;  // the adopting promise carries the rejection on
        derived->_reject(reason_);
        break;
    }
}

PromiseRef Promise::then(Handler on_fulfilled, Handler on_rejected) {
    // The rethrown reason reaches `handler_step`, which rejects the derived promise with
    // `promise_error_text`, that is, the reason's string form.
    if (!on_rejected) {
        // A rejection passes on to the derived promise as its text.
        on_rejected = [](const RValue& reason) -> PromiseResult { throw engine::ThrownValue(reason); };
    }
    // Made with no executor, so it stays pending until `handler_step` or an adoption settles it.
    PromiseRef derived = create();
    switch (state_) {
    case PromiseState::pending:
        resolve_callbacks_.push_back(Entry{std::move(on_fulfilled), derived});
        reject_callbacks_.push_back(Entry{std::move(on_rejected), derived});
        // Attaching any rejection path marks the promise handled, even before it is rejected.
        rejection_handled_ = true;
        break;
    case PromiseState::fulfilled:
        // On a settled promise the handler runs synchronously, inside this call.
        handler_step(on_fulfilled, value_, derived);
        break;
    case PromiseState::rejected:
        rejection_handled_ = true;
        handler_step(on_rejected, reason_, derived);
        break;
    }
    return derived;
}

Promise::Handler Promise::pass_value() {
    return [](const RValue& value) -> PromiseResult { return value; };
}

PromiseRef Promise::and_finally(std::function<void()> callback) {
    auto on_fulfilled = [callback](const RValue& value) -> PromiseResult {
        if (callback) callback();
        return value;
    };
    auto on_rejected = [callback](const RValue& reason) -> PromiseResult {
        if (callback) callback();
        // A rejected promise is returned so that the derived promise adopts the original reason,
        // not its text.
        return promise_reject(reason);
    };
    return then(on_fulfilled, on_rejected);
}

PromiseRef promise_resolve(const RValue& value) {
    return Promise::create([value](const Resolver& resolve, const Resolver&) { resolve(value); });
}

PromiseRef promise_reject(const RValue& reason) {
    return Promise::create([reason](const Resolver&, const Resolver& reject) { reject(reason); });
}

bool promises_is_promise(const PromiseResult& result) { return result.is_promise(); }

bool promises_is_promise(const RValue& value) {
    // Only a struct whose constructor name is exactly "Promise" counts.
    return value.is_struct() && value.struct_value().constructor_name() == "Promise";
}

void promises_set_uncaught_handler(UncaughtRejectHandler handler) {
    static UncaughtCheck check;
    static bool added = false;
    // The backend is added at most once. Clearing the handler later does not remove the backend,
    // but the check then reports nothing.
    if (handler && !added) {
        engine::add_frame_backend(&check);
        added = true;
    }
    switches().uncaught_handler = std::move(handler);
}

void promises_check_uncaught() {
    // Taken and cleared first, so rejections that the handler itself causes wait for the next
    // check.
    std::vector<PromiseRef> pending = std::move(unhandled_rejections());
    unhandled_rejections().clear();
    const UncaughtRejectHandler handler = switches().uncaught_handler;
    for (const PromiseRef& promise : pending) {
        // Skips promises that gained a handler after they were rejected.
        if (promise->rejection_handled()) continue;
        if (handler) handler(promise);
    }
}


void promises_enable_debug(bool enabled) { switches().debug = enabled; }
void promises_enable_delayed_execution(bool enabled) { switches().delayed = enabled; }
bool promises_delayed_execution_enabled() { return switches().delayed; }

}  // namespace qm
