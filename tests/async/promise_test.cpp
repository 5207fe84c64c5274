/*
 * Checks the promise core with immediate execution. Executors run inside create, continuations on
 * a settled promise run before and_then returns, the first settlement wins, thrown values become
 * rejections, and returned promises are adopted. It also covers reasons turned into text, the
 * uncaught check and finally. Further cases cover the debug call stack, long chains that neither
 * overflow the stack nor keep captures alive, and the promise test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "async/promise.h"

namespace {

using engine::RValue;
using qm::Promise;
using qm::PromiseRef;
using qm::PromiseState;
using qm::Resolver;

// Installs a recording uncaught handler for the test and removes it afterwards.
class PromiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        qm::promises_check_uncaught();  // nothing left over from another test
        qm::promises_set_uncaught_handler([this](const PromiseRef& p) { reported.push_back(p); });
    }
    void TearDown() override {
        // Clearing the handler and debug mode keeps one test's settings out of the next.
        qm::promises_set_uncaught_handler({});
        qm::promises_enable_debug(false);
    }
    std::vector<PromiseRef> reported;
};

// A pending promise and its settle functions.
struct Pending {
    PromiseRef promise;
    Resolver resolve;
    Resolver reject;
};
// The executor runs during create, so p already holds its resolvers when returned.
Pending pending() {
    Pending p;
    p.promise = Promise::create([&p](const Resolver& res, const Resolver& rej) {
        p.resolve = res;
        p.reject = rej;
    });
    return p;
}

TEST_F(PromiseTest, ContinuationsOfSettledPromisesRunBeforeAndThenReturns) {
    std::vector<std::string> order;
    // The source is already fulfilled, so the handler runs inside and_then: "handler 5" comes
    // before "returned", and the derived promise holds 5 * 2 = 10.
    PromiseRef derived = qm::promise_resolve(5)->and_then([&](const RValue& v) {
        order.push_back("handler " + v.to_string());
        return RValue(v.to_real() * 2);
    });
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"handler 5", "returned"}));
    EXPECT_EQ(derived->state(), PromiseState::fulfilled);
    EXPECT_EQ(derived->value().to_real(), 10);
}

TEST_F(PromiseTest, FirstSettlementWins) {
    // Calls to res or rej after the first are ignored.
    PromiseRef twice = Promise::create([](const Resolver& res, const Resolver& rej) {
        res(1);
        res(2);
        rej("no");
    });
    EXPECT_EQ(twice->value().to_real(), 1);
    PromiseRef thrown_after = Promise::create([](const Resolver& res, const Resolver&) {
        res(3);
        // A throw after settling leaves the promise fulfilled.
        throw engine::ThrownValue(RValue("late"));
    });
    EXPECT_EQ(thrown_after->state(), PromiseState::fulfilled);
    // A throw before settling rejects with the thrown value. No handler is attached, so the check
    // reports it.
    PromiseRef thrower =
        Promise::create([](const Resolver&, const Resolver&) { throw engine::ThrownValue(RValue("boom")); });
    EXPECT_EQ(thrower->state(), PromiseState::rejected);
    EXPECT_EQ(thrower->reason().string_value(), "boom");
    qm::promises_check_uncaught();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], thrower);
}

TEST_F(PromiseTest, ReasonsPassingThroughAndThenArriveAsText) {
    RValue direct, through;
    // A handler on the rejected promise gets the reason unchanged, the real 5. After an and_then
    // with no rejection handler, it arrives as the text "5" and the fulfil handler is skipped.
    qm::promise_reject(5)->and_catch([&](const RValue& r) { direct = r; });
    bool f_called = false;
    qm::promise_reject(5)->and_then([&](const RValue&) { f_called = true; })->and_catch([&](const RValue& r) {
        through = r;
    });
    EXPECT_TRUE(direct.is_real());
    EXPECT_EQ(direct.to_real(), 5);
    EXPECT_FALSE(f_called);
    ASSERT_TRUE(through.is_string());
    EXPECT_EQ(through.string_value(), "5");

    RValue record = RValue::record();
    record.struct_value().set("a", 1);
    RValue from_struct;
    // A struct reason passes through a link as its to_string text.
    qm::promise_reject(record)->and_then([](const RValue&) {})->and_catch([&](const RValue& r) { from_struct = r; });
    EXPECT_TRUE(from_struct.is_string());
    EXPECT_EQ(from_struct.string_value(), record.to_string());
}

TEST_F(PromiseTest, RejectionHandlersFulfilOrRejectTheDerivedPromise) {
    // Returning a value from a catch handler fulfils the derived promise; throwing rejects it,
    // here with 7 arriving as "7".
    PromiseRef recovered = qm::promise_reject("x")->and_catch([](const RValue&) { return RValue(3); });
    EXPECT_EQ(recovered->state(), PromiseState::fulfilled);
    EXPECT_EQ(recovered->value().to_real(), 3);
    PromiseRef rethrown = qm::promise_reject("x")->and_catch([](const RValue&) -> qm::PromiseResult {
        throw engine::ThrownValue(RValue(7));
    });
    EXPECT_EQ(rethrown->state(), PromiseState::rejected);
    EXPECT_EQ(rethrown->reason().string_value(), "7");
    PromiseRef platform_error = qm::promise_resolve(1)->and_then([](const RValue& v) {
        // value_add on a number and an array fails, and that failure rejects the derived promise
        // with a text reason.
        return engine::value_add(v, RValue::array());  // arithmetic the platform refuses
    });
    EXPECT_EQ(platform_error->state(), PromiseState::rejected);
    EXPECT_TRUE(platform_error->reason().is_string());
    qm::promises_check_uncaught();
    // rethrown and platform_error end their chains with no handler, so exactly these two are
    // reported.
    EXPECT_EQ(reported.size(), 2u);  // both ends of chain left unhandled
}

TEST_F(PromiseTest, AdoptionOfReturnedPromises) {
    Pending inner = pending();
    // Returning a pending promise makes the derived one follow it: it stays pending until inner
    // settles, then takes 42.
    PromiseRef derived = qm::promise_resolve(1)->and_then([&](const RValue&) { return inner.promise; });
    EXPECT_EQ(derived->state(), PromiseState::pending);
    inner.resolve(42);
    EXPECT_EQ(derived->value().to_real(), 42);

    Pending failing = pending();
    PromiseRef adopted_reason = qm::promise_resolve(1)->and_then([&](const RValue&) { return failing.promise; });
    failing.reject(9);
    EXPECT_EQ(adopted_reason->state(), PromiseState::rejected);
    // An adopted rejection keeps its reason unchanged, the real 9, unlike one passing through a
    // link.
    EXPECT_TRUE(adopted_reason->reason().is_real());  // taken unconverted
    // Catching it keeps it out of the check below.
    adopted_reason->and_catch([](const RValue&) {});

    // Returned promises that are already settled are adopted at once, value or reason alike.
    PromiseRef settled = qm::promise_resolve(0)->and_then([](const RValue&) { return qm::promise_resolve(7); });
    EXPECT_EQ(settled->value().to_real(), 7);
    PromiseRef settled_rejection =
        qm::promise_resolve(0)->and_then([](const RValue&) { return qm::promise_reject(8); });
    EXPECT_EQ(settled_rejection->reason().to_real(), 8);
    settled_rejection->and_catch([](const RValue&) {});
    qm::promises_check_uncaught();
    EXPECT_TRUE(reported.empty());
}

TEST_F(PromiseTest, CallbacksRunInRegistrationOrderAndOnlyForTheSettlement) {
    Pending p = pending();
    std::vector<int> calls;
    for (int i = 0; i < 3; ++i)
        p.promise->and_then([&calls, i](const RValue&) { calls.push_back(i); },
                            [&calls](const RValue&) { calls.push_back(-1); });
    EXPECT_TRUE(calls.empty());
    p.resolve(1);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    p.reject(2);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

TEST_F(PromiseTest, UncaughtRejectionsAreReportedOnceAtTheCheckUnlessHandled) {
    // Caught right after it was made: not reported.
    qm::promise_reject("caught")->and_catch([](const RValue&) {});
    // Never caught: reported once.
    PromiseRef lone = qm::promise_reject("lone");
    // Rejected later inside a chain whose end nobody catches: the chain's end is reported.
    Pending head = pending();
    PromiseRef chain_end = head.promise->and_then([](const RValue&) -> qm::PromiseResult {
        throw engine::ThrownValue(RValue("in continuation"));
    });
    EXPECT_TRUE(reported.empty());  // nothing is reported before the check
    head.resolve(1);
    // The check reports lone, then the chain's end; the fulfilled head is not reported. A second
    // check adds nothing, because each rejection is reported once.
    qm::promises_check_uncaught();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], lone);
    EXPECT_EQ(reported[1], chain_end);
    qm::promises_check_uncaught();
    EXPECT_EQ(reported.size(), 2u);

    // A chain caught at its end reports nothing, however many links the rejection passed.
    Pending head2 = pending();
    head2.promise->and_then([](const RValue&) {})->and_then([](const RValue&) {})->and_catch([](const RValue&) {});
    head2.reject("x");
    qm::promises_check_uncaught();
    EXPECT_EQ(reported.size(), 2u);

    // Without a handler installed nothing is kept or reported.
    qm::promises_set_uncaught_handler({});
    // A rejection made while no handler is installed is not kept, so the check after reinstalling
    // the handler reports nothing.
    qm::promise_reject("unwatched");
    qm::promises_set_uncaught_handler([this](const PromiseRef& p) { reported.push_back(p); });
    qm::promises_check_uncaught();
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(PromiseTest, FinallyPassesTheSettlementOn) {
    int runs = 0;
    // and_finally runs its callback for both outcomes and passes the value 4 or the reason 6 on
    // unchanged.
    PromiseRef kept = qm::promise_resolve(4)->and_finally([&] { ++runs; });
    EXPECT_EQ(kept->value().to_real(), 4);
    PromiseRef passed = qm::promise_reject(6)->and_finally([&] { ++runs; });
    EXPECT_EQ(passed->state(), PromiseState::rejected);
    EXPECT_EQ(passed->reason().to_real(), 6);
    EXPECT_EQ(runs, 2);
    // Catching the passed rejection keeps it from being reported later.
    passed->and_catch([](const RValue&) {});
}

TEST_F(PromiseTest, DebugSwitchRecordsTheCallStack) {
    // Without debug mode no call stack is recorded; with it, the call stack comes back as an
    // array.
    EXPECT_TRUE(qm::promise_resolve(1)->debug_callstack().is_undefined());
    qm::promises_enable_debug(true);
    EXPECT_TRUE(qm::promise_resolve(1)->debug_callstack().is_array());
}

TEST_F(PromiseTest, LongChainsDoNotGrowTheStackAndKeepTheirOrder) {
    // A pending chain of 200000 links settled at its head: one nested call per link would overflow the stack.
    Pending head = pending();
    PromiseRef tail = head.promise;
    constexpr int links = 200000;
    // Each link adds 1, so starting from 0 the tail ends at 200000.
    for (int i = 0; i < links; ++i)
        tail = tail->and_then([](const RValue& v) { return RValue(v.to_real() + 1); });
    head.resolve(0);
    EXPECT_EQ(tail->state(), PromiseState::fulfilled);
    EXPECT_EQ(tail->value().to_real(), links);

    // Order matches nested calls: each branch's whole continuation runs before the next sibling.
    Pending root = pending();
    std::vector<std::string> order;
    // Each branch hangs a chain of depth links off root, and a is attached before b.
    auto branch = [&](const std::string& name, int depth) {
        PromiseRef p = root.promise->and_then([&order, name](const RValue&) { order.push_back(name + "0"); });
        for (int i = 1; i < depth; ++i)
            p = p->and_then([&order, name, i](const RValue&) { order.push_back(name + std::to_string(i)); });
    };
    branch("a", 300);
    branch("b", 2);
    root.resolve(0);
    // a contributes 300 entries and b contributes 2. a's whole chain, ending at "a299" at index
    // 299, runs before "b0", as nested calls would order it.
    ASSERT_EQ(order.size(), 302u);
    EXPECT_EQ(order[299], "a299");
    EXPECT_EQ(order[300], "b0");
    EXPECT_EQ(order[301], "b1");
}

TEST_F(PromiseTest, SettledChainsReleaseWhatTheirHandlersHold) {
    // A handler that holds its own promise forms a cycle while the promise is pending; settling breaks it.
    std::weak_ptr<Promise> watch;
    {
        Pending p = pending();
        watch = p.promise;
        PromiseRef self = p.promise;
        // The handler captures self, so while pending the promise holds the handler and the
        // handler holds the promise.
        p.promise->and_then([self](const RValue&) {});
        p.resolve(1);
    }
    // Once settled and out of scope nothing holds the promise, so the cycle was broken.
    EXPECT_TRUE(watch.expired());

    // An executor's captures go once it has run.
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> token_watch = token;
    // The executor has already run inside create, so resetting the local token frees the int,
    // showing kept no longer holds the executor's captures.
    PromiseRef kept = Promise::create([token](const Resolver& res, const Resolver&) { res(*token); });
    token.reset();
    EXPECT_TRUE(token_watch.expired());
}

}  // namespace

namespace {

// promises_is_promise is true for a record whose constructor name is "Promise", for a promise, and
// for a PromiseResult holding a non-null promise. Plain values, the string "Promise", other
// records, and a result holding a value or a null promise are not promises.
TEST_F(PromiseTest, IsPromiseTellsPromisesFromOtherValues) {
    const struct {
        RValue value;
        bool is_promise;
    } values[] = {{RValue(), false},
                  {RValue(3.0), false},
                  {RValue("Promise"), false},
                  {RValue::record(), false},
                  {RValue::record("PromiseOutcome"), false},
                  {RValue::record("Promise"), true}};
    for (const auto& v : values) EXPECT_EQ(qm::promises_is_promise(v.value), v.is_promise) << v.value.to_string();
    EXPECT_TRUE(qm::promises_is_promise(qm::promise_resolve(1.0)));
    EXPECT_TRUE(qm::promises_is_promise(qm::PromiseResult(Promise::create())));
    EXPECT_FALSE(qm::promises_is_promise(qm::PromiseResult(RValue(1.0))));
    EXPECT_FALSE(qm::promises_is_promise(qm::PromiseResult(PromiseRef())));
}

}  // namespace
