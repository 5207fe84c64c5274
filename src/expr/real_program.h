// The fast road for expressions over reals: the compiled tree flattened into a short program for an
// accumulator machine over doubles, run before the tree. It holds only what cannot act outside itself
// (literals, identifiers, arithmetic, comparison, truth operators and calls of pure numeric built-ins), so
// when it meets anything it cannot answer with a real (a global holding a string, a remainder by 0, a callee
// that is no numeric built-in, a missing argument) it gives up having done nothing observable, and the tree
// evaluates the expression with the platform's values, errors included.
#pragma once

#include <cstdint>
#include <vector>

#include "expr/operators.h"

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

    void push_constant(double value);
    void push_identifier(const CachedIdentifier* identifier);
    // Applies the operator to the value below and `right`; false for the operators whose result is no real
    // (the bitwise ones).
    bool push_binary(BinaryOp op, Operand right);
    void push_unary(UnaryOp op);
    // Calls the built-in the identifier names with the `count` values on top of the stack.
    void push_call(const CachedIdentifier* callee, std::size_t count);

    // Whether the program stays within its stack.
    bool fits() const { return max_depth_ <= kMaxDepth && depth_ == 1; }
    // The expression's value, or false when only the tree can answer.
    bool run(double& out) const;

private:
    // One code for every operator and operand place, so that running an operation takes a single dispatch.
    enum class Code : uint8_t {
        Constant, Identifier, Negate, Not, Call,
        AddStack, AddConstant, AddIdentifier,
        SubtractStack, SubtractConstant, SubtractIdentifier,
        MultiplyStack, MultiplyConstant, MultiplyIdentifier,
        DivideStack, DivideConstant, DivideIdentifier,
        ModuloStack, ModuloConstant, ModuloIdentifier,
        EqualStack, EqualConstant, EqualIdentifier,
        AndStack, AndConstant, AndIdentifier,
        OrStack, OrConstant, OrIdentifier,
        // Fused pairs, the common shapes of trait formulas: an identifier with a literal, or a literal with an
        // identifier ("O * 0.5", "1 - N"), pushed as one value.
        IdentifierAddConstant, IdentifierSubtractConstant, IdentifierMultiplyConstant, IdentifierDivideConstant,
        ConstantAddIdentifier, ConstantSubtractIdentifier, ConstantMultiplyIdentifier, ConstantDivideIdentifier,
    };
    struct Op {
        Code code;
        uint32_t count = 0;
        double value = 0;
        const CachedIdentifier* identifier = nullptr;
    };
    void grow(int by);
    // Folds a binary operation into the push just before it where a fused code exists.
    bool fuse(Code code, const Operand& right);

    std::vector<Op> ops_;
    int depth_ = 0;
    int max_depth_ = 0;
};

}  // namespace qm
