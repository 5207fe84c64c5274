/*
 * Checks promise_all, promise_any, promise_race and promise_all_settled. Inputs are settled by
 * hand through their kept resolvers, so each test controls the order of settlement and checks the
 * combined promise at each point. The cases cover empty input, a repeated input, result order
 * against settlement order, reasons turned into text, and a null element.
 */
#include <gtest/gtest.h>

#include <vector>

#include "async/promise_combinators.h"

namespace {

using engine::RValue;
using qm::Promise;
using qm::PromiseRef;
using qm::PromiseState;
using qm::Resolver;

// A promise whose resolve and reject functions are kept so the test can settle it later.
struct Pending {
    PromiseRef promise;
    Resolver resolve;
    Resolver reject;
};
Pending pending() {
    Pending p;
    // The executor runs during create and fills p's resolvers, so the reference capture is only
    // used before create returns.
    p.promise = Promise::create([&p](const Resolver& res, const Resolver& rej) {
        p.resolve = res;
        p.reject = rej;
    });
    return p;
}

// Reads each element of an array value as a real, for comparison with a vector of doubles.
std::vector<double> reals(const RValue& array) {
    std::vector<double> out;
    for (const RValue& v : array.array_value()) out.push_back(v.to_real());
    return out;
}

TEST(PromiseCombinators, AllKeepsElementOrder) {
    PromiseRef empty = qm::promise_all({});
    ASSERT_EQ(empty->state(), PromiseState::fulfilled);
    EXPECT_TRUE(empty->value().array_value().empty());
    // Each empty call gives a new array rather than a shared one.
    EXPECT_NE(qm::promise_all({})->value().identity(), empty->value().identity());

    PromiseRef settled = qm::promise_all({qm::promise_resolve(1), qm::promise_resolve(2)});
    ASSERT_EQ(settled->state(), PromiseState::fulfilled);
    EXPECT_EQ(reals(settled->value()), (std::vector<double>{1, 2}));

    Pending first = pending(), second = pending();
    // Results follow input order, not settlement order: second settles first, yet the result is
    // {10, 20}.
    PromiseRef all = qm::promise_all({first.promise, second.promise});
    second.resolve(20);
    EXPECT_EQ(all->state(), PromiseState::pending);
    first.resolve(10);
    ASSERT_EQ(all->state(), PromiseState::fulfilled);
    EXPECT_EQ(reals(all->value()), (std::vector<double>{10, 20}));

    // The same promise twice counts twice.
    Pending twice = pending();
    PromiseRef doubled = qm::promise_all({twice.promise, twice.promise});
    twice.resolve(3);
    EXPECT_EQ(reals(doubled->value()), (std::vector<double>{3, 3}));
}

TEST(PromiseCombinators, AllRejectsWithTheFirstReasonAsText) {
    Pending a = pending(), b = pending(), c = pending();
    PromiseRef all = qm::promise_all({a.promise, b.promise, c.promise});
    // The first rejection, b's 5, decides the result and arrives as the text "5". The later
    // resolve and rejection change nothing.
    b.reject(5);
    a.resolve(1);
    c.reject("later");
    ASSERT_EQ(all->state(), PromiseState::rejected);
    ASSERT_TRUE(all->reason().is_string());
    EXPECT_EQ(all->reason().string_value(), "5");
}

TEST(PromiseCombinators, Any) {
    Pending a = pending(), b = pending();
    // any rejects only once every input has rejected, with the reasons in input order as text. a's
    // "1" comes first even though a rejected last.
    PromiseRef any = qm::promise_any({a.promise, b.promise});
    b.reject(2);
    a.reject(1);
    ASSERT_EQ(any->state(), PromiseState::rejected);
    const engine::Array& reasons = any->reason().array_value();
    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_EQ(reasons[0].string_value(), "1");
    EXPECT_EQ(reasons[1].string_value(), "2");

    Pending c = pending(), d = pending();
    PromiseRef one = qm::promise_any({c.promise, d.promise});
    c.reject("x");
    d.resolve(4);
    EXPECT_EQ(one->value().to_real(), 4);

    // Nothing can fulfil an empty combination: it is rejected with an empty array at once.
    PromiseRef empty = qm::promise_any({});
    ASSERT_EQ(empty->state(), PromiseState::rejected);
    EXPECT_TRUE(empty->reason().array_value().empty());
}

TEST(PromiseCombinators, Race) {
    // Both inputs are already settled, so the first in the list wins whatever its outcome.
    PromiseRef lower_wins = qm::promise_race({qm::promise_resolve(1), qm::promise_reject(2)});
    EXPECT_EQ(lower_wins->value().to_real(), 1);
    PromiseRef rejected_first = qm::promise_race({qm::promise_reject(2), qm::promise_resolve(1)});
    EXPECT_EQ(rejected_first->reason().string_value(), "2");
    Pending a = pending(), b = pending();
    PromiseRef race = qm::promise_race({a.promise, b.promise});
    b.resolve("b");
    a.resolve("a");
    EXPECT_EQ(race->value().string_value(), "b");
    // Racing no inputs leaves the result pending.
    EXPECT_EQ(qm::promise_race({})->state(), PromiseState::pending);
}

TEST(PromiseCombinators, AllSettled) {
    PromiseRef settled = qm::promise_all_settled({qm::promise_resolve(1), qm::promise_reject(7)});
    ASSERT_EQ(settled->state(), PromiseState::fulfilled);
    const engine::Array& results = settled->value().array_value();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].struct_value().get("status").string_value(), "fulfilled");
    EXPECT_EQ(results[0].struct_value().get("value").to_real(), 1);
    EXPECT_EQ(results[1].struct_value().get("status").string_value(), "rejected");
    EXPECT_EQ(results[1].struct_value().get("reason").string_value(), "7");
    // A rejected entry holds only status and reason, with no value field.
    EXPECT_EQ(results[1].struct_value().size(), 2u);

    PromiseRef empty = qm::promise_all_settled({});
    ASSERT_EQ(empty->state(), PromiseState::fulfilled);
    EXPECT_TRUE(empty->value().array_value().empty());
}

TEST(PromiseCombinators, AMissingElementRejectsTheCombination) {
    Pending first = pending();
    // A null element rejects the combination at once with a text reason, and settling the other
    // input afterwards has no effect.
    PromiseRef all = qm::promise_all({first.promise, nullptr});
    ASSERT_EQ(all->state(), PromiseState::rejected);
    EXPECT_TRUE(all->reason().is_string());
    first.resolve(1);  // changes nothing
    EXPECT_EQ(all->state(), PromiseState::rejected);
}

}  // namespace
