// The binary and unary operators of the expression language and what each computes from values already
// evaluated. Both operands of every binary operator are evaluated: "&&" and "||" decide on two values.
#pragma once

#include "engine/compare.h"
#include "engine/rvalue.h"

namespace qm {

// In the order the operator rule tries them.
enum class BinaryOp { Add, Subtract, Multiply, Divide, Modulo, Equal, BitAnd, And, BitOr, Or, BitXor };
enum class UnaryOp { Plus, Negate, Not };

template <BinaryOp op>
inline engine::RValue binary_function(const engine::RValue& a, const engine::RValue& b) {
    using engine::RValue;
    // Two reals are by far the common case; the platform's arithmetic gives exactly the IEEE result for them.
    if constexpr (op == BinaryOp::Add) {
        if (a.is_real() && b.is_real()) return RValue(a.real_value() + b.real_value());
        return engine::value_add(a, b);
    } else if constexpr (op == BinaryOp::Subtract) {
        if (a.is_real() && b.is_real()) return RValue(a.real_value() - b.real_value());
        return engine::value_subtract(a, b);
    } else if constexpr (op == BinaryOp::Multiply) {
        if (a.is_real() && b.is_real()) return RValue(a.real_value() * b.real_value());
        return engine::value_multiply(a, b);
    } else if constexpr (op == BinaryOp::Divide) {
        if (a.is_real() && b.is_real()) return RValue(a.real_value() / b.real_value());
        return engine::value_divide(a, b);
    } else if constexpr (op == BinaryOp::Modulo) {
        return engine::value_modulo(a, b);
    } else if constexpr (op == BinaryOp::Equal) {
        if (a.is_real() && b.is_real()) return RValue(engine::eq(a.real_value(), b.real_value()) ? 1.0 : 0.0);
        return RValue(engine::values_equal(a, b) ? 1.0 : 0.0);
    } else if constexpr (op == BinaryOp::BitAnd) {
        return engine::value_bit_and(a, b);
    } else if constexpr (op == BinaryOp::BitOr) {
        return engine::value_bit_or(a, b);
    } else if constexpr (op == BinaryOp::BitXor) {
        return engine::value_bit_xor(a, b);
    } else if constexpr (op == BinaryOp::And) {
        // The right value's truth is not asked when the left decides.
        if (!a.truthy()) return RValue(0.0);
        return RValue(b.truthy() ? 1.0 : 0.0);
    } else {
        static_assert(op == BinaryOp::Or);
        if (a.truthy()) return RValue(1.0);
        return RValue(b.truthy() ? 1.0 : 0.0);
    }
}

template <UnaryOp op>
inline engine::RValue unary_function(const engine::RValue& x) {
    using engine::RValue;
    if constexpr (op == UnaryOp::Plus) {
        return x;
    } else if constexpr (op == UnaryOp::Negate) {
        if (x.is_real()) return RValue(-x.real_value());
        return RValue(-x.to_real());
    } else {
        static_assert(op == UnaryOp::Not);
        return RValue(x.truthy() ? 0.0 : 1.0);
    }
}

// The same functions chosen at run time (for callers that hold an operator as a value).
engine::RValue apply_binary(BinaryOp op, const engine::RValue& a, const engine::RValue& b);
engine::RValue apply_unary(UnaryOp op, const engine::RValue& x);

}  // namespace qm
