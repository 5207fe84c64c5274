/*
 * Builds the tree that evaluates configuration expressions. The factories return nodes whose eval
 * computes an RValue, and postfix forms (member, index, map, list, grid, call) are applied in turn
 * to the value of a term. Each node records at construction a depth one above its deepest child.
 * Nodes can also try to emit themselves into a RealProgram over real numbers; emit_real returns
 * false when a subtree has no real-only form.
 */
#include "expr/expr_node.h"

#include <algorithm>
#include <cmath>

#include "expr/function_index.h"
#include "expr/gml_exceptions.h"
#include "expr/gml_messages.h"
#include "expr/identifier_resolution.h"
#include "expr/internal_misc.h"
#include "expr/structure_access.h"

namespace qm {

using engine::RValue;

namespace {

// One level above the deepest of the given subtrees.
template <class... Nodes>
int depth_above(const Nodes&... nodes) {
    int deepest = 0;
    ((deepest = std::max(deepest, nodes->depth())), ...);
    return deepest + 1;
}

template <class Node>
int depth_above_all(const std::vector<Node>& nodes, int deepest = 0) {
    // deepest can be seeded, which lets TermWithPostfixNode count its term together with its
    // postfix chain.
    for (const Node& node : nodes) deepest = std::max(deepest, node->depth());
    return deepest + 1;
}

[[noreturn]] void throw_index_out_of_range(const RValue& index) {
    // The message is built as kIndex, then the index's text, then kOutOfRange.
    throw GmlRunTimeException(std::string(gml_messages::kIndex) + index.to_string() + gml_messages::kOutOfRange);
}

class LiteralNode final : public ExprNode {
public:
    explicit LiteralNode(RValue value) : literalValue_(std::move(value)) {}
    RValue eval() const override { return literalValue_; }
    // Only real literals have a program form; a string or other literal makes the whole subtree
    // fall back.
    bool emit_real(RealProgram& program) const override {
        if (!literalValue_.is_real()) return false;
        program.push_constant(literalValue_.real_value());
        return true;
    }
    // Lets a binary node take a real literal on the right as an inline constant, with no emitted
    // code.
    bool as_real_literal(double& out) const override {
        if (!literalValue_.is_real()) return false;
        out = literalValue_.real_value();
        return true;
    }

private:
    RValue literalValue_;
};

class IdentifierNode final : public ExprNode {
public:
    explicit IdentifierNode(std::string name) : identifier_(std::move(name)) {}
    RValue eval() const override { return identifier_.resolve(); }
    // An identifier always emits, because its value is resolved only when the program runs.
    bool emit_real(RealProgram& program) const override {
        program.push_identifier(&identifier_);
        return true;
    }
    // A non-null result marks this node as a bare identifier, which BinaryNode and CallNode rely
    // on.
    const CachedIdentifier* as_identifier() const override { return &identifier_; }

private:
    CachedIdentifier identifier_;
};

template <UnaryOp op>
class UnaryNode final : public ExprNode {
public:
    // The operator is a template parameter, so the operation is fixed when the node is built, not
    // chosen at each eval.
    explicit UnaryNode(ExprNodePtr term) : ExprNode(depth_above(term)), termEvalFunc_(std::move(term)) {}
    RValue eval() const override { return unary_function<op>(termEvalFunc_->eval()); }
    bool emit_real(RealProgram& program) const override {
        if (!termEvalFunc_->emit_real(program)) return false;
        program.push_unary(op);
        return true;
    }

private:
    ExprNodePtr termEvalFunc_;
};

template <BinaryOp op>
class BinaryNode final : public ExprNode {
public:
    BinaryNode(ExprNodePtr lhs, ExprNodePtr rhs)
        : ExprNode(depth_above(lhs, rhs)), lhsTermEvalFunc_(std::move(lhs)), rhsTermEvalFunc_(std::move(rhs)) {}
    RValue eval() const override {
        // Named locals fix left-before-right evaluation; as two arguments of a single call their
        // order would be unspecified.
        RValue lhs = lhsTermEvalFunc_->eval();
        RValue rhs = rhsTermEvalFunc_->eval();
        return binary_function<op>(lhs, rhs);
    }
    bool emit_real(RealProgram& program) const override {
        // The marks record where each operand's code begins and are passed to push_binary.
        const std::size_t left_start = program.mark();
        if (!lhsTermEvalFunc_->emit_real(program)) return false;
        const std::size_t right_start = program.mark();
        RealProgram::Operand right;
        // A literal or identifier on the right goes in as an Operand without emitting code.
        // Anything else is emitted after the left side.
        if (rhsTermEvalFunc_->as_real_literal(right.constant)) {
            right.kind = RealProgram::Operand::Kind::Constant;
        } else if (const CachedIdentifier* identifier = rhsTermEvalFunc_->as_identifier()) {
            right.kind = RealProgram::Operand::Kind::Identifier;
            right.identifier = identifier;
        } else if (!rhsTermEvalFunc_->emit_real(program)) {
            return false;
        }
        // push_binary's answer is returned as it is, so it can still refuse the pair.
        return program.push_binary(op, right, left_start, right_start);
    }

private:
    ExprNodePtr lhsTermEvalFunc_;
    ExprNodePtr rhsTermEvalFunc_;
};

class ArrayLiteralNode final : public ExprNode {
public:
    explicit ArrayLiteralNode(std::vector<ExprNodePtr> elements)
        : ExprNode(depth_above_all(elements)), arrayElementFuncs_(std::move(elements)) {}
    RValue eval() const override {
        // A new array at every evaluation, filled in index order.
        RValue array = RValue::array(engine::Array(arrayElementFuncs_.size()));
        engine::Array& items = array.array_value();
        for (std::size_t i = 0; i < arrayElementFuncs_.size(); ++i) items[i] = arrayElementFuncs_[i]->eval();
        return array;
    }

private:
    std::vector<ExprNodePtr> arrayElementFuncs_;
};

class TermWithPostfixNode final : public ExprNode {
public:
    TermWithPostfixNode(ExprNodePtr term, std::vector<PostfixNodePtr> chain)
        : ExprNode(depth_above_all(chain, term->depth())), termFunc_(std::move(term)), chain_(std::move(chain)) {}
    RValue eval() const override {
        RValue value = termFunc_->eval();
        // Each postfix takes the previous result, so a.b[0] first applies DotId(a, "b") and then
        // indexes element 0.
        for (const PostfixNodePtr& form : chain_) value = form->apply(value);
        return value;
    }
    bool emit_real(RealProgram& program) const override {
        // Only a single postfix, such as f(x), may emit, and that postfix decides using the term.
        // Longer chains always go through eval.
        return chain_.size() == 1 && chain_.front()->emit_real(*termFunc_, program);
    }

private:
    ExprNodePtr termFunc_;
    std::vector<PostfixNodePtr> chain_;
};

class MemberAccessNode final : public PostfixNode {
public:
    explicit MemberAccessNode(std::string id) : idString_(std::move(id)) {}
    RValue apply(const RValue& value) const override { return DotId(value, idString_); }

private:
    std::string idString_;
};

class ArrayAccessNode final : public PostfixNode {
public:
    explicit ArrayAccessNode(ExprNodePtr index) : PostfixNode(depth_above(index)), indexFunc_(std::move(index)) {}
    RValue apply(const RValue& value) const override {
        RValue index = indexFunc_->eval();
        const double i = index.to_real();
        // A negative index and a non-array value both raise the same out-of-range error.
        if (engine::lt(i, 0.0)) throw_index_out_of_range(index);
        // A value that is not an array has no length, and no index is below no length.
        if (!value.is_array()) throw_index_out_of_range(index);
        const engine::Array& items = value.array_value();
        // The index must also be below the length by engine::lt, so for a length of 3 the index
        // 2.9 passes and truncates to 2.
        if (!engine::lt(i, static_cast<double>(items.size())))
            throw_index_out_of_range(index);
        // Within epsilon below 0 counts as 0.
        const auto position = static_cast<std::size_t>(std::max(0.0, std::trunc(i)));
        // Checks the truncated position itself, so the element read stays inside the array
        // whatever engine::lt allowed.
        if (position >= items.size()) throw_index_out_of_range(index);
        return items[position];
    }

private:
    ExprNodePtr indexFunc_;
};

class MapAccessNode final : public PostfixNode {
public:
    explicit MapAccessNode(ExprNodePtr key) : PostfixNode(depth_above(key)), keyFunc_(std::move(key)) {}
    // The key is evaluated at each apply and looked up with the value as the map.
    RValue apply(const RValue& value) const override { return expression_map_find_value(value, keyFunc_->eval()); }

private:
    ExprNodePtr keyFunc_;
};

class ListAccessNode final : public PostfixNode {
public:
    explicit ListAccessNode(ExprNodePtr index) : PostfixNode(depth_above(index)), indexFunc_(std::move(index)) {}
    RValue apply(const RValue& value) const override {
        return expression_list_find_value(value, indexFunc_->eval());
    }

private:
    ExprNodePtr indexFunc_;
};

class GridAccessNode final : public PostfixNode {
public:
    GridAccessNode(ExprNodePtr x, ExprNodePtr y)
        : PostfixNode(depth_above(x, y)), xPosFunc_(std::move(x)), yPosFunc_(std::move(y)) {}
    RValue apply(const RValue& value) const override {
        RValue x = xPosFunc_->eval();
        // x is evaluated before y, because they are held in separate locals.
        RValue y = yPosFunc_->eval();
        return expression_grid_get(value, x, y);
    }

private:
    ExprNodePtr xPosFunc_;
    ExprNodePtr yPosFunc_;
};

// Calls the value before it. Every argument is evaluated, left to right (the parser refuses a call of more than
// 15). The arguments live on the stack: no array is built per call, which nothing could observe.
template <std::size_t Capacity>
class CallNode final : public PostfixNode {
public:
    explicit CallNode(std::vector<ExprNodePtr> args) : PostfixNode(depth_above_all(args)), argFuncs_(std::move(args)) {}
    RValue apply(const RValue& callee) const override {
        // Capacity RValues are held on the stack and left undefined beyond count.
        RValue args[Capacity];
        std::size_t count = 0;
        for (const ExprNodePtr& argument : argFuncs_) {
            RValue value = argument->eval();
            // Every argument is evaluated even if it cannot be stored, so its side effects still
            // happen. At most min(Capacity, kMaxCallArguments) arguments are passed.
            if (count < Capacity && count < kMaxCallArguments) args[count++] = std::move(value);
        }
        std::span<const RValue> passed(args, count);
        // A built-in's handle goes straight to its function; everything else takes the platform's call.
        if (callee.is_real()) {
            const double number = callee.real_value();
            // The range (-1, 2^31) makes the int32_t cast defined. It truncates toward zero, so
            // 3.7 looks up method 3 and -0.5 looks up method 0.
            if (number > -1.0 && number < 2147483648.0) {
                if (const engine::Method* method =
                        ko_compiler_get_function_index().method(static_cast<int32_t>(number)))
                    return method->call(passed);
            }
        }
        return callee.call(passed);
    }
    // A built-in named by an identifier, called with real arguments; whether it is a pure numeric one is
    // asked when the program runs.
    bool emit_real(const ExprNode& term, RealProgram& program) const override {
        const CachedIdentifier* callee = term.as_identifier();
        // The arguments are emitted left to right before push_call, which records how many there
        // are.
        if (!callee || argFuncs_.size() > kMaxCallArguments) return false;
        for (const ExprNodePtr& argument : argFuncs_)
            if (!argument->emit_real(program)) return false;
        program.push_call(callee, argFuncs_.size());
        return true;
    }

private:
    std::vector<ExprNodePtr> argFuncs_;
};

}  // namespace

ExprNodePtr make_literal_node(RValue literalValue) { return std::make_unique<LiteralNode>(std::move(literalValue)); }

ExprNodePtr make_identifier_node(std::string identifierString) {
    return std::make_unique<IdentifierNode>(std::move(identifierString));
}

ExprNodePtr make_unary_node(UnaryOp op, ExprNodePtr term) {
    switch (op) {
        case UnaryOp::Plus: return std::make_unique<UnaryNode<UnaryOp::Plus>>(std::move(term));
        case UnaryOp::Negate: return std::make_unique<UnaryNode<UnaryOp::Negate>>(std::move(term));
        // Not leaves the switch, so every value listed ends with a node being returned.
        case UnaryOp::Not: break;
    }
    return std::make_unique<UnaryNode<UnaryOp::Not>>(std::move(term));
}

ExprNodePtr make_binary_node(BinaryOp op, ExprNodePtr lhs, ExprNodePtr rhs) {
    switch (op) {
#define QM_BINARY_CASE(name) \
    case BinaryOp::name: return std::make_unique<BinaryNode<BinaryOp::name>>(std::move(lhs), std::move(rhs));
        QM_BINARY_CASE(Add)
        QM_BINARY_CASE(Subtract)
        QM_BINARY_CASE(Multiply)
        QM_BINARY_CASE(Divide)
        QM_BINARY_CASE(Modulo)
        QM_BINARY_CASE(Equal)
        QM_BINARY_CASE(BitAnd)
        QM_BINARY_CASE(And)
        QM_BINARY_CASE(BitOr)
        QM_BINARY_CASE(Or)
        QM_BINARY_CASE(BitXor)
#undef QM_BINARY_CASE
    }
    // Reached only for a BinaryOp value not listed in the switch.
    return nullptr;
}

ExprNodePtr make_array_literal_node(std::vector<ExprNodePtr> elements) {
    return std::make_unique<ArrayLiteralNode>(std::move(elements));
}

ExprNodePtr make_term_with_postfix_node(ExprNodePtr term, std::vector<PostfixNodePtr> chain) {
    return std::make_unique<TermWithPostfixNode>(std::move(term), std::move(chain));
}

PostfixNodePtr make_member_access_node(std::string id) { return std::make_unique<MemberAccessNode>(std::move(id)); }
PostfixNodePtr make_array_access_node(ExprNodePtr index) { return std::make_unique<ArrayAccessNode>(std::move(index)); }
PostfixNodePtr make_map_access_node(ExprNodePtr key) { return std::make_unique<MapAccessNode>(std::move(key)); }
PostfixNodePtr make_list_access_node(ExprNodePtr index) { return std::make_unique<ListAccessNode>(std::move(index)); }
PostfixNodePtr make_grid_access_node(ExprNodePtr x, ExprNodePtr y) {
    return std::make_unique<GridAccessNode>(std::move(x), std::move(y));
}

PostfixNodePtr make_call_node(std::vector<ExprNodePtr> args) {
    // Chooses the smallest stack capacity that fits: up to 2 arguments use CallNode<2>, 3 or 4 use
    // CallNode<4>, and larger calls use kMaxCallArguments.
    if (args.size() <= 2) return std::make_unique<CallNode<2>>(std::move(args));
    if (args.size() <= 4) return std::make_unique<CallNode<4>>(std::move(args));
    return std::make_unique<CallNode<kMaxCallArguments>>(std::move(args));
}

}  // namespace qm
