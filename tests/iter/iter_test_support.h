// Small helpers for the sequence tests: callbacks from lambdas, elements as texts, and a source that counts
// how often it is stepped and read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/rvalue.h"
#include "iter/iterable.h"
#include "iter/sequence_sources.h"

namespace qm::test {

using engine::RValue;

// A callable value from a lambda over the call's arguments.
inline RValue fn(std::function<RValue(std::span<const RValue>)> body) {
    return engine::make_method([body = std::move(body)](const RValue&, std::span<const RValue> args) { return body(args); });
}

// A callable value that records the arguments of every call before answering.
struct Recorder {
    std::vector<std::string> calls;
    RValue callback(std::function<RValue(std::span<const RValue>)> answer) {
        return fn([this, answer = std::move(answer)](std::span<const RValue> args) {
            std::string call = "(";
            for (std::size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i].to_string();
            calls.push_back(call + ")");
            return answer(args);
        });
    }
};

inline RValue numbers(std::initializer_list<double> values) {
    engine::Array elements;
    for (double v : values) elements.emplace_back(v);
    return RValue::array(std::move(elements));
}

// The elements of an array value in their text form.
inline std::vector<std::string> texts(const RValue& array) {
    std::vector<std::string> out;
    for (const RValue& v : array.array_value()) out.push_back(v.to_string());
    return out;
}

inline std::vector<std::string> collect(const Iterable& seq) { return texts(seq.create_array()); }

using Texts = std::vector<std::string>;

// Wraps a source and counts the calls made on it.
class CountingIterator final : public Iterator {
public:
    explicit CountingIterator(IteratorRef source) : source(std::move(source)) {}
    RValue MoveNext() override {
        ++moves;
        return source->MoveNext();
    }
    RValue Get() override {
        ++gets;
        return source->Get();
    }
    IteratorRef source;
    int moves = 0;
    int gets = 0;
};

// A sequence over `values` whose steps are counted.
inline std::pair<Iterable, std::shared_ptr<CountingIterator>> counted(RValue values) {
    auto counter = std::make_shared<CountingIterator>(array_iterable(values).iterator);
    return {Iterable(counter), counter};
}

}  // namespace qm::test
