#include "expr/real_program.h"

#include <cmath>

#include "engine/compare.h"
#include "expr/function_index.h"
#include "expr/identifier_resolution.h"
#include "expr/internal_misc.h"

namespace qm {

void RealProgram::grow(int by) {
    depth_ += by;
    if (depth_ > max_depth_) max_depth_ = depth_;
}

void RealProgram::push_constant(double value) {
    ops_.push_back({.code = Code::Constant, .value = value});
    grow(1);
}

void RealProgram::push_identifier(const CachedIdentifier* identifier) {
    ops_.push_back({.code = Code::Identifier, .identifier = identifier});
    grow(1);
}

bool RealProgram::push_binary(BinaryOp op, Operand right) {
    Code first;
    switch (op) {
        case BinaryOp::Add: first = Code::AddStack; break;
        case BinaryOp::Subtract: first = Code::SubtractStack; break;
        case BinaryOp::Multiply: first = Code::MultiplyStack; break;
        case BinaryOp::Divide: first = Code::DivideStack; break;
        case BinaryOp::Modulo: first = Code::ModuloStack; break;
        case BinaryOp::Equal: first = Code::EqualStack; break;
        case BinaryOp::And: first = Code::AndStack; break;
        case BinaryOp::Or: first = Code::OrStack; break;
        default: return false;  // the bitwise operators give 64-bit integers
    }
    // The three operand places of an operator follow one another in the code list.
    const auto code = static_cast<Code>(static_cast<int>(first) + static_cast<int>(right.kind));
    if (fuse(code, right)) return true;
    ops_.push_back({.code = code, .value = right.constant, .identifier = right.identifier});
    if (right.kind == Operand::Kind::Stack) grow(-1);
    return true;
}

bool RealProgram::fuse(Code code, const Operand& right) {
    if (ops_.empty()) return false;
    Op& last = ops_.back();
    auto fused = [&](Code into, double value, const CachedIdentifier* identifier) {
        last = {.code = into, .value = value, .identifier = identifier};
        return true;
    };
    if (last.code == Code::Identifier && right.kind == Operand::Kind::Constant) {
        switch (code) {
            case Code::AddConstant: return fused(Code::IdentifierAddConstant, right.constant, last.identifier);
            case Code::SubtractConstant: return fused(Code::IdentifierSubtractConstant, right.constant, last.identifier);
            case Code::MultiplyConstant: return fused(Code::IdentifierMultiplyConstant, right.constant, last.identifier);
            case Code::DivideConstant: return fused(Code::IdentifierDivideConstant, right.constant, last.identifier);
            default: return false;
        }
    }
    if (last.code == Code::Constant && right.kind == Operand::Kind::Identifier) {
        switch (code) {
            case Code::AddIdentifier: return fused(Code::ConstantAddIdentifier, last.value, right.identifier);
            case Code::SubtractIdentifier: return fused(Code::ConstantSubtractIdentifier, last.value, right.identifier);
            case Code::MultiplyIdentifier: return fused(Code::ConstantMultiplyIdentifier, last.value, right.identifier);
            case Code::DivideIdentifier: return fused(Code::ConstantDivideIdentifier, last.value, right.identifier);
            default: return false;
        }
    }
    return false;
}

void RealProgram::push_unary(UnaryOp op) {
    if (op == UnaryOp::Plus) return;  // a real stays itself
    ops_.push_back({.code = op == UnaryOp::Negate ? Code::Negate : Code::Not});
}

void RealProgram::push_call(const CachedIdentifier* callee, std::size_t count) {
    ops_.push_back({.code = Code::Call, .count = static_cast<uint32_t>(count), .identifier = callee});
    grow(1 - static_cast<int>(count));
}

// Threaded dispatch (GCC's labels as values): every operation ends with its own jump to the next one, which
// the processor predicts far better than one shared switch.
bool RealProgram::run(double& out) const {
    static const void* const kLabels[] = {
        &&Constant, &&Identifier, &&Negate, &&Not, &&Call,
        &&AddStack, &&AddConstant, &&AddIdentifier,
        &&SubtractStack, &&SubtractConstant, &&SubtractIdentifier,
        &&MultiplyStack, &&MultiplyConstant, &&MultiplyIdentifier,
        &&DivideStack, &&DivideConstant, &&DivideIdentifier,
        &&ModuloStack, &&ModuloConstant, &&ModuloIdentifier,
        &&EqualStack, &&EqualConstant, &&EqualIdentifier,
        &&AndStack, &&AndConstant, &&AndIdentifier,
        &&OrStack, &&OrConstant, &&OrIdentifier,
        &&IdentifierAddConstant, &&IdentifierSubtractConstant, &&IdentifierMultiplyConstant,
        &&IdentifierDivideConstant, &&ConstantAddIdentifier, &&ConstantSubtractIdentifier,
        &&ConstantMultiplyIdentifier, &&ConstantDivideIdentifier,
    };
    static_assert(std::size(kLabels) == static_cast<std::size_t>(Code::ConstantDivideIdentifier) + 1);

    // The top of the stack lives in `acc`; stack[0 .. below) holds the values under it. The first push
    // stores the empty accumulator too, which costs a slot and saves a test on every push.
    double stack[kMaxDepth + 1];
    int below = 0;
    double acc = 0;
    double right;
    const Op* op = ops_.data();
    const Op* const end = op + ops_.size();
    if (op == end) return false;

#define QM_NEXT                                     \
    if (++op == end) goto done;                     \
    goto* kLabels[static_cast<int>(op->code)]

    goto* kLabels[static_cast<int>(op->code)];

Constant:
    stack[below++] = acc;
    acc = op->value;
    QM_NEXT;
Identifier:
    if (!op->identifier->resolve_real(right)) return false;
    stack[below++] = acc;
    acc = right;
    QM_NEXT;
Negate:
    acc = -acc;
    QM_NEXT;
Not:
    acc = acc > 0.5 ? 0.0 : 1.0;
    QM_NEXT;
Call: {
    const NumericBuiltin* builtin = op->identifier->numeric_builtin();
    if (!builtin) return false;
    const std::size_t count = op->count;
    if (builtin->arity == kAnyCount ? count == 0 : count < static_cast<std::size_t>(builtin->arity))
        return false;  // the tree raises the error of the missing argument
    // The arguments are the `count` values ending with the accumulator.
    stack[below++] = acc;
    below -= static_cast<int>(count);
    acc = builtin->function(stack + below, builtin->arity == kAnyCount ? count : static_cast<std::size_t>(builtin->arity));
    QM_NEXT;
}

#define QM_REAL_BINARY(Name, ...)                                  \
    Name##Stack:                                                   \
    right = acc;                                                   \
    acc = stack[--below];                                          \
    __VA_ARGS__;                                                   \
    QM_NEXT;                                                       \
    Name##Constant:                                                \
    right = op->value;                                             \
    __VA_ARGS__;                                                   \
    QM_NEXT;                                                       \
    Name##Identifier:                                              \
    if (!op->identifier->resolve_real(right)) return false;        \
    __VA_ARGS__;                                                   \
    QM_NEXT;
    QM_REAL_BINARY(Add, acc = acc + right)
    QM_REAL_BINARY(Subtract, acc = acc - right)
    QM_REAL_BINARY(Multiply, acc = acc * right)
    QM_REAL_BINARY(Divide, acc = acc / right)
    // A remainder by 0 is the platform's error, which the tree raises.
    QM_REAL_BINARY(Modulo, if (right == 0.0) return false; acc = std::fmod(acc, right))
    QM_REAL_BINARY(Equal, acc = engine::eq(acc, right) ? 1.0 : 0.0)
    QM_REAL_BINARY(And, acc = acc > 0.5 && right > 0.5 ? 1.0 : 0.0)
    QM_REAL_BINARY(Or, acc = acc > 0.5 || right > 0.5 ? 1.0 : 0.0)
#undef QM_REAL_BINARY

#define QM_REAL_FUSED(Name, ...)                                    \
    Name:                                                           \
    if (!op->identifier->resolve_real(right)) return false;         \
    stack[below++] = acc;                                           \
    acc = __VA_ARGS__;                                              \
    QM_NEXT;
    QM_REAL_FUSED(IdentifierAddConstant, right + op->value)
    QM_REAL_FUSED(IdentifierSubtractConstant, right - op->value)
    QM_REAL_FUSED(IdentifierMultiplyConstant, right * op->value)
    QM_REAL_FUSED(IdentifierDivideConstant, right / op->value)
    QM_REAL_FUSED(ConstantAddIdentifier, op->value + right)
    QM_REAL_FUSED(ConstantSubtractIdentifier, op->value - right)
    QM_REAL_FUSED(ConstantMultiplyIdentifier, op->value * right)
    QM_REAL_FUSED(ConstantDivideIdentifier, op->value / right)
#undef QM_REAL_FUSED
#undef QM_NEXT

done:
    out = acc;
    return true;
}

}  // namespace qm
