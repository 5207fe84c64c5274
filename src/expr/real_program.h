// The fast road for expressions over reals: the compiled tree flattened into a short program for an
// accumulator machine over doubles, run before the tree. It holds only what cannot act outside itself
// (literals, identifiers, arithmetic, comparison, truth operators and calls of pure numeric built-ins), so
// when it meets anything it cannot answer with a real (a missing global, a global holding a string, a
// remainder by 0, a callee that is no numeric built-in, a missing argument) it gives up having done nothing
// observable, and the tree evaluates the expression with the platform's values, errors included.
//
// Identifiers are read through their slots. The program reads a name only once the tree has resolved it (the
// tree looks names up in its own order, the first time it meets them), so until every name the program reads
// has been resolved, the program gives up and the tree answers.
#pragma once

#include <cstdint>
#include <vector>

#include "expr/operators.h"

namespace engine {
struct GlobalSlot;
}

namespace qm {

class CachedIdentifier;

class RealProgram {
public:
    static constexpr int kMaxDepth = 32;

    // The right operand of a binary operator, when it is a literal or an identifier, is taken from the
    // operation itself instead of the stack.
    struct Operand {
        enum class Kind : uint8_t { Stack, Constant, Identifier } kind = Kind::Stack;
        double constant = 0;
        const CachedIdentifier* identifier = nullptr;
    };
    // What a run gives: the value, or ok false when only the tree can answer.
    struct Result {
        double value;
        bool ok;
    };

    // Where the code of the next emitted subexpression begins.
    std::size_t mark() const { return code_.size(); }
    void push_constant(double value);
    void push_identifier(const CachedIdentifier* identifier);
    // Applies the operator to the value below and `right`. For a right operand on the stack, `left_start` and
    // `right_start` are the marks taken before each operand was emitted. False for the operators whose result
    // is no real (the bitwise ones).
    bool push_binary(BinaryOp op, Operand right, std::size_t left_start = 0, std::size_t right_start = 0);
    void push_unary(UnaryOp op);
    // Calls the built-in the identifier names with the `count` values on top of the stack.
    void push_call(const CachedIdentifier* callee, std::size_t count);
    // Ends the program; false when it leaves no single value or needs more than kMaxDepth stack places.
    bool finish();

    Result run() const { return runner_(*this); }


private:
    // What an operation does with its term: pushes it (the value so far goes below), applies an operator to
    // the value so far and the term, or applies an operator to the value below and the value so far.
    enum class Form : uint8_t { Push, Apply, Stack, Unary, Call };
    // The term an operation reads: a literal a, an identifier's value g (and a second one h), combined by at
    // most two arithmetic operators: K = a, G = g, GK = g o a, KG = a o g, GG = g o h, GKK = (g o a) o2 b.
    enum class Shape : uint8_t { None, K, G, GK, KG, GG, GKK };
    struct Step {
        Form form;
        Shape shape = Shape::None;
        BinaryOp op = BinaryOp::Add;       // the operator of an Apply or Stack form
        BinaryOp inner = BinaryOp::Add;    // the term's first operator
        BinaryOp inner2 = BinaryOp::Add;   // the term's second operator (GKK)
        UnaryOp unary = UnaryOp::Negate;
        uint32_t count = 0;
        double a = 0, b = 0;
        const CachedIdentifier* id[2] = {nullptr, nullptr};
    };
    // An operation as it runs: its code and the term's pieces, the identifiers read through their slots.
    struct Op {
        uint16_t code = 0;
        uint32_t count = 0;
        double a = 0, b = 0;
        const engine::GlobalSlot* slot[2] = {nullptr, nullptr};
        const CachedIdentifier* callee = nullptr;
    };

    using Runner = Result (*)(const RealProgram&);
    // Reads the term of an operation with shape S, first operator I and second operator J (0 to 3: the four
    // arithmetic operators in the order of BinaryOp); false when an identifier's global does not exist or
    // holds no real.
    template <Shape S, int I, int J>
    static bool read_term(const Op& op, double& out);
    // Runs the linked operations. Without calls (no built-ins, no remainder, no tolerant comparison) the
    // runner calls nothing, so it saves no registers.
    template <bool kCalls>
    static Result execute(const RealProgram& program);
    // A program of a single term runs as one direct call, without dispatch; single_runner gives the runner
    // for the term's push code, or nullptr for other codes.
    template <Shape S, int I, int J>
    static Result run_single(const RealProgram& program);
    static Runner single_runner(uint16_t code);
    static Result link_and_run(const RealProgram& program);
    static Result give_up(const RealProgram& program);

    // Folds a literal or identifier operand into the push before it where a term shape allows.
    bool fuse_operand(BinaryOp op, const Operand& right);
    // Points every operation at its identifiers' slots once the tree has resolved all of them.
    bool link() const;
    static uint16_t code_of(const Step& step);

    std::vector<Step> code_;
    mutable std::vector<Op> ops_;
    bool calls_ = false;           // whether any operation calls out (see execute)
    mutable Runner runner_ = give_up;  // link_and_run once finished, then the runner that fits
};

}  // namespace qm
