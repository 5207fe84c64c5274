#include "expr/real_program.h"

#include <cmath>

#include "engine/compare.h"
#include "engine/globals.h"
#include "expr/function_index.h"
#include "expr/identifier_resolution.h"

namespace qm {

namespace {

// Every operation code, one per form, term shape and operator(s), so that running an operation takes a
// single dispatch. The four arithmetic operators come in the order of BinaryOp (indices 0 to 3); codes with
// two operators list the first operator's four rows of the second's four.
#define QM_ARITH(M, P) M(P##Add, 0) M(P##Subtract, 1) M(P##Multiply, 2) M(P##Divide, 3)
#define QM_ARITH2_ROW(M, P, N, I) M(P##N##Add, I, 0) M(P##N##Subtract, I, 1) M(P##N##Multiply, I, 2) M(P##N##Divide, I, 3)
#define QM_ARITH2(M, P)                                                                                         \
    QM_ARITH2_ROW(M, P, Add, 0) QM_ARITH2_ROW(M, P, Subtract, 1) QM_ARITH2_ROW(M, P, Multiply, 2)            \
    QM_ARITH2_ROW(M, P, Divide, 3)
// ONE(name), TWO(name, operator), THREE(name, first operator, second operator).
#define QM_REAL_CODES(ONE, TWO, THREE)                                                                          \
    ONE(End) ONE(Negate) ONE(Not) ONE(Call) ONE(PushK) ONE(PushG)                                             \
    QM_ARITH(TWO, PushGK) QM_ARITH(TWO, PushKG) QM_ARITH(TWO, PushGG) QM_ARITH2(THREE, PushGKK)               \
    QM_ARITH(TWO, ApplyK) QM_ARITH(TWO, ApplyG) QM_ARITH2(THREE, ApplyGK) QM_ARITH2(THREE, ApplyKG)           \
    QM_ARITH2(THREE, ApplyGG) QM_ARITH(TWO, Stack)                                                             \
    ONE(ModuloK) ONE(ModuloG) ONE(ModuloStack) ONE(EqualK) ONE(EqualG) ONE(EqualStack)                        \
    ONE(AndK) ONE(AndG) ONE(AndStack) ONE(OrK) ONE(OrG) ONE(OrStack)

#define QM_ENUM_ONE(N) N,
#define QM_ENUM_TWO(N, I) N,
#define QM_ENUM_THREE(N, I, J) N,
enum Code : uint16_t { QM_REAL_CODES(QM_ENUM_ONE, QM_ENUM_TWO, QM_ENUM_THREE) kCodeCount };
#undef QM_ENUM_ONE
#undef QM_ENUM_TWO
#undef QM_ENUM_THREE

// The arithmetic operator of index I.
template <int I>
inline double arith(double x, double y) {
    if constexpr (I == 0) return x + y;
    else if constexpr (I == 1) return x - y;
    else if constexpr (I == 2) return x * y;
    else return x / y;
}

// An identifier's value, when its global exists and holds a real.
inline bool read_slot(const engine::GlobalSlot* slot, double& out) {
    if (!slot->exists || !slot->value.is_real()) [[unlikely]]
        return false;
    out = slot->value.real_unchecked();
    return true;
}

static_assert(static_cast<int>(BinaryOp::Add) == 0 && static_cast<int>(BinaryOp::Subtract) == 1 &&
              static_cast<int>(BinaryOp::Multiply) == 2 && static_cast<int>(BinaryOp::Divide) == 3);

bool is_arithmetic(BinaryOp op) { return static_cast<int>(op) <= static_cast<int>(BinaryOp::Divide); }

uint16_t index(BinaryOp op) { return static_cast<uint16_t>(op); }

}  // namespace

void RealProgram::push_constant(double value) { code_.push_back({.form = Form::Push, .shape = Shape::K, .a = value}); }

void RealProgram::push_identifier(const CachedIdentifier* identifier) {
    code_.push_back({.form = Form::Push, .shape = Shape::G, .id = {identifier, nullptr}});
}

bool RealProgram::fuse_operand(BinaryOp op, const Operand& right) {
    if (code_.empty() || code_.back().form != Form::Push) return false;
    // A push is the whole of the left operand (a program's every proper prefix leaves at least one value), so
    // the operator can fold into its term.
    Step& last = code_.back();
    const bool constant = right.kind == Operand::Kind::Constant;
    if (last.shape == Shape::K && !constant) {
        last.shape = Shape::KG;
        last.id[0] = right.identifier;
    } else if (last.shape == Shape::G && constant) {
        last.shape = Shape::GK;
        last.a = right.constant;
    } else if (last.shape == Shape::G) {
        last.shape = Shape::GG;
        last.id[1] = right.identifier;
    } else if (last.shape == Shape::GK && constant) {
        last.shape = Shape::GKK;
        last.inner2 = op;
        last.b = right.constant;
        return true;
    } else {
        return false;  // two literals stay two: nothing is computed before the program runs
    }
    last.inner = op;
    return true;
}

bool RealProgram::push_binary(BinaryOp op, Operand right, std::size_t left_start, std::size_t right_start) {
    switch (op) {
        case BinaryOp::BitAnd: case BinaryOp::BitOr: case BinaryOp::BitXor:
            return false;  // the bitwise operators give 64-bit integers
        default: break;
    }
    const bool arithmetic = is_arithmetic(op);
    if (right.kind == Operand::Kind::Stack) {
        Step& left = code_[left_start];
        if ((op == BinaryOp::Add || op == BinaryOp::Multiply) && right_start == left_start + 1 &&
            left.form == Form::Push && left.shape == Shape::K && !std::isnan(left.a)) {
            // A literal on the left of "+" or "*" is applied after the right operand instead: these two are
            // exactly commutative on doubles, and a literal cannot fail, so value and errors stay the same.
            right = {.kind = Operand::Kind::Constant, .constant = left.a};
            code_.erase(code_.begin() + static_cast<std::ptrdiff_t>(left_start));
        } else if (arithmetic && code_.size() == right_start + 1 && code_.back().form == Form::Push &&
                   code_.back().shape != Shape::GKK) {
            // A right operand of one term is applied to the value so far without going through the stack.
            code_.back().form = Form::Apply;
            code_.back().op = op;
            return true;
        } else {
            code_.push_back({.form = Form::Stack, .op = op});
            return true;
        }
    }
    if (arithmetic && fuse_operand(op, right)) return true;
    code_.push_back({.form = Form::Apply,
                     .shape = right.kind == Operand::Kind::Constant ? Shape::K : Shape::G,
                     .op = op,
                     .a = right.constant,
                     .id = {right.identifier, nullptr}});
    return true;
}

void RealProgram::push_unary(UnaryOp op) {
    if (op == UnaryOp::Plus) return;  // a real stays itself
    code_.push_back({.form = Form::Unary, .unary = op});
}

void RealProgram::push_call(const CachedIdentifier* callee, std::size_t count) {
    code_.push_back({.form = Form::Call, .count = static_cast<uint32_t>(count), .id = {callee, nullptr}});
}

uint16_t RealProgram::code_of(const Step& step) {
    switch (step.form) {
        case Form::Unary: return step.unary == UnaryOp::Negate ? Negate : Not;
        case Form::Call: return Call;
        case Form::Push:
            switch (step.shape) {
                case Shape::K: return PushK;
                case Shape::G: return PushG;
                case Shape::GK: return PushGKAdd + index(step.inner);
                case Shape::KG: return PushKGAdd + index(step.inner);
                case Shape::GG: return PushGGAdd + index(step.inner);
                case Shape::GKK: return PushGKKAddAdd + 4 * index(step.inner) + index(step.inner2);
                case Shape::None: break;
            }
            break;
        case Form::Apply:
            switch (step.op) {
                case BinaryOp::Modulo: return step.shape == Shape::K ? ModuloK : ModuloG;
                case BinaryOp::Equal: return step.shape == Shape::K ? EqualK : EqualG;
                case BinaryOp::And: return step.shape == Shape::K ? AndK : AndG;
                case BinaryOp::Or: return step.shape == Shape::K ? OrK : OrG;
                default: break;
            }
            switch (step.shape) {
                case Shape::K: return ApplyKAdd + index(step.op);
                case Shape::G: return ApplyGAdd + index(step.op);
                case Shape::GK: return ApplyGKAddAdd + 4 * index(step.op) + index(step.inner);
                case Shape::KG: return ApplyKGAddAdd + 4 * index(step.op) + index(step.inner);
                case Shape::GG: return ApplyGGAddAdd + 4 * index(step.op) + index(step.inner);
                default: break;
            }
            break;
        case Form::Stack:
            switch (step.op) {
                case BinaryOp::Modulo: return ModuloStack;
                case BinaryOp::Equal: return EqualStack;
                case BinaryOp::And: return AndStack;
                case BinaryOp::Or: return OrStack;
                default: return StackAdd + index(step.op);
            }
    }
    return kCodeCount;
}

bool RealProgram::finish() {
    int depth = 0;
    int max_depth = 0;
    for (const Step& step : code_) {
        switch (step.form) {
            case Form::Push: ++depth; break;
            case Form::Stack: --depth; break;
            case Form::Call: depth += 1 - static_cast<int>(step.count); break;
            case Form::Apply: case Form::Unary: break;
        }
        if (depth < 1) return false;
        max_depth = std::max(max_depth, depth);
    }
    if (depth != 1 || max_depth > kMaxDepth) return false;
    ops_.clear();
    for (const Step& step : code_) {
        const uint16_t code = code_of(step);
        if (code == kCodeCount) return false;
        calls_ = calls_ || step.form == Form::Call || step.op == BinaryOp::Modulo || step.op == BinaryOp::Equal;
        ops_.push_back({.code = code, .count = step.count, .a = step.a, .b = step.b});
    }
    ops_.push_back({.code = End});
    runner_ = link_and_run;
    return true;
}

bool RealProgram::link() const {
    for (const Step& step : code_)
        for (const CachedIdentifier* id : step.id)
            if (id && !id->resolved()) return false;
    for (std::size_t i = 0; i < code_.size(); ++i) {
        const Step& step = code_[i];
        Op& op = ops_[i];
        for (int j = 0; j < 2; ++j) op.slot[j] = step.id[j] ? step.id[j]->slot() : nullptr;
        if (step.form == Form::Call) op.callee = step.id[0];
    }
    const Runner single = ops_.size() == 2 ? single_runner(ops_.front().code) : nullptr;
    runner_ = single ? single : calls_ ? execute<true> : execute<false>;
    return true;
}

RealProgram::Result RealProgram::link_and_run(const RealProgram& program) {
    if (!program.link()) return give_up(program);
    return program.runner_(program);
}

RealProgram::Result RealProgram::give_up(const RealProgram&) { return {0.0, false}; }

template <RealProgram::Shape S, int I, int J>
inline bool RealProgram::read_term(const Op& op, double& out) {
    if constexpr (S == Shape::K) {
        out = op.a;
        return true;
    } else {
        double g;
        if (!read_slot(op.slot[0], g)) return false;
        if constexpr (S == Shape::G) {
            out = g;
        } else if constexpr (S == Shape::GK) {
            out = arith<I>(g, op.a);
        } else if constexpr (S == Shape::KG) {
            out = arith<I>(op.a, g);
        } else if constexpr (S == Shape::GKK) {
            out = arith<J>(arith<I>(g, op.a), op.b);
        } else {
            static_assert(S == Shape::GG);
            double h;
            if (!read_slot(op.slot[1], h)) return false;
            out = arith<I>(g, h);
        }
        return true;
    }
}

template <RealProgram::Shape S, int I, int J>
RealProgram::Result RealProgram::run_single(const RealProgram& program) {
    double value;
    if (!read_term<S, I, J>(program.ops_.front(), value)) return {0.0, false};
    return {value, true};
}

RealProgram::Runner RealProgram::single_runner(uint16_t code) {
#define QM_SINGLE_TWO(N, I) \
    case N: return run_single<shape, I, 0>;
#define QM_SINGLE_THREE(N, I, J) \
    case N: return run_single<shape, I, J>;
    switch (code) {
        case PushK: return run_single<Shape::K, 0, 0>;
        case PushG: return run_single<Shape::G, 0, 0>;
        default: break;
    }
    {
        constexpr Shape shape = Shape::GK;
        switch (code) { QM_ARITH(QM_SINGLE_TWO, PushGK) default: break; }
    }
    {
        constexpr Shape shape = Shape::KG;
        switch (code) { QM_ARITH(QM_SINGLE_TWO, PushKG) default: break; }
    }
    {
        constexpr Shape shape = Shape::GG;
        switch (code) { QM_ARITH(QM_SINGLE_TWO, PushGG) default: break; }
    }
    {
        constexpr Shape shape = Shape::GKK;
        switch (code) { QM_ARITH2(QM_SINGLE_THREE, PushGKK) default: break; }
    }
#undef QM_SINGLE_TWO
#undef QM_SINGLE_THREE
    return nullptr;
}

// Threaded dispatch (GCC's labels as values): every operation ends with its own jump to the next one, which
// the processor predicts far better than one shared switch. The common path of each operation falls through
// its tests; only giving up jumps away.
template <bool kCalls>
RealProgram::Result RealProgram::execute(const RealProgram& program) {
#define QM_LABEL_ONE(N) &&N,
#define QM_LABEL_TWO(N, I) &&N,
#define QM_LABEL_THREE(N, I, J) &&N,
    static const void* const kLabels[] = {QM_REAL_CODES(QM_LABEL_ONE, QM_LABEL_TWO, QM_LABEL_THREE)};
#undef QM_LABEL_ONE
#undef QM_LABEL_TWO
#undef QM_LABEL_THREE
    static_assert(std::size(kLabels) == kCodeCount);
    constexpr Result kGiveUp{0.0, false};

    // The top of the stack lives in `acc`, the values under it in stack[0 .. top). The first push stores the
    // empty accumulator too, which costs a place and saves a test on every push.
    double stack[kMaxDepth + 1];
    double* top = stack;
    double acc = 0;
    const Op* op = program.ops_.data();
    goto* kLabels[op->code];

#define QM_NEXT  \
    ++op;        \
    goto* kLabels[op->code]
#define QM_TERM(S, I, J)                                          \
    double term;                                                  \
    if (!read_term<Shape::S, I, J>(*op, term)) [[unlikely]]       \
        return kGiveUp

End:
    return {acc, true};
Negate:
    acc = -acc;
    QM_NEXT;
Not:
    acc = acc > 0.5 ? 0.0 : 1.0;
    QM_NEXT;
Call: {
    if constexpr (!kCalls) return kGiveUp;
    const NumericBuiltin* builtin = op->callee->numeric_builtin();
    if (!builtin) return kGiveUp;
    const std::size_t count = op->count;
    if (builtin->arity == kAnyCount ? count == 0 : count < static_cast<std::size_t>(builtin->arity))
        return kGiveUp;  // the tree raises the error of the missing argument
    // The arguments are the `count` values ending with the accumulator.
    *top++ = acc;
    top -= count;
    acc = builtin->function(top, builtin->arity == kAnyCount ? count : static_cast<std::size_t>(builtin->arity));
    QM_NEXT;
}

// Push forms: the term becomes the value so far, the old one goes below.
#define QM_PUSH(N, S, I, J) \
    N: {                    \
        QM_TERM(S, I, J);   \
        *top++ = acc;       \
        acc = term;         \
        QM_NEXT;            \
    }
#define QM_PUSH_GK(N, I) QM_PUSH(N, GK, I, 0)
#define QM_PUSH_KG(N, I) QM_PUSH(N, KG, I, 0)
#define QM_PUSH_GG(N, I) QM_PUSH(N, GG, I, 0)
#define QM_PUSH_GKK(N, I, J) QM_PUSH(N, GKK, I, J)
    QM_PUSH(PushK, K, 0, 0)
    QM_PUSH(PushG, G, 0, 0)
    QM_ARITH(QM_PUSH_GK, PushGK)
    QM_ARITH(QM_PUSH_KG, PushKG)
    QM_ARITH(QM_PUSH_GG, PushGG)
    QM_ARITH2(QM_PUSH_GKK, PushGKK)
#undef QM_PUSH_GK
#undef QM_PUSH_KG
#undef QM_PUSH_GG
#undef QM_PUSH_GKK
#undef QM_PUSH

// Apply forms: operator O on the value so far and the term (whose own operator is I).
#define QM_APPLY(N, O, S, I)           \
    N: {                               \
        QM_TERM(S, I, 0);              \
        acc = arith<O>(acc, term);     \
        QM_NEXT;                       \
    }
#define QM_APPLY_K(N, O) QM_APPLY(N, O, K, 0)
#define QM_APPLY_G(N, O) QM_APPLY(N, O, G, 0)
#define QM_APPLY_GK(N, O, I) QM_APPLY(N, O, GK, I)
#define QM_APPLY_KG(N, O, I) QM_APPLY(N, O, KG, I)
#define QM_APPLY_GG(N, O, I) QM_APPLY(N, O, GG, I)
#define QM_STACK(N, O)                    \
    N:                                    \
    acc = arith<O>(*--top, acc);          \
    QM_NEXT;
    QM_ARITH(QM_APPLY_K, ApplyK)
    QM_ARITH(QM_APPLY_G, ApplyG)
    QM_ARITH2(QM_APPLY_GK, ApplyGK)
    QM_ARITH2(QM_APPLY_KG, ApplyKG)
    QM_ARITH2(QM_APPLY_GG, ApplyGG)
    QM_ARITH(QM_STACK, Stack)
#undef QM_APPLY_K
#undef QM_APPLY_G
#undef QM_APPLY_GK
#undef QM_APPLY_KG
#undef QM_APPLY_GG
#undef QM_APPLY
#undef QM_STACK

// The other operators, with the right value from the operation or the stack. A remainder by 0 is the
// platform's error, which the tree raises.
#define QM_OTHER(Name, ...)              \
    Name##K: {                           \
        QM_TERM(K, 0, 0);                \
        const double right = term;       \
        __VA_ARGS__;                     \
        QM_NEXT;                         \
    }                                    \
    Name##G: {                           \
        QM_TERM(G, 0, 0);                \
        const double right = term;       \
        __VA_ARGS__;                     \
        QM_NEXT;                         \
    }                                    \
    Name##Stack: {                       \
        const double right = acc;        \
        acc = *--top;                    \
        __VA_ARGS__;                     \
        QM_NEXT;                         \
    }
    QM_OTHER(Modulo, if (!kCalls || right == 0.0) return kGiveUp; acc = std::fmod(acc, right))
    QM_OTHER(Equal, if (!kCalls) return kGiveUp; acc = engine::eq(acc, right) ? 1.0 : 0.0)
    QM_OTHER(And, acc = acc > 0.5 && right > 0.5 ? 1.0 : 0.0)
    QM_OTHER(Or, acc = acc > 0.5 || right > 0.5 ? 1.0 : 0.0)
#undef QM_OTHER
#undef QM_TERM
#undef QM_NEXT
}

#undef QM_REAL_CODES
#undef QM_ARITH2
#undef QM_ARITH2_ROW
#undef QM_ARITH

}  // namespace qm
