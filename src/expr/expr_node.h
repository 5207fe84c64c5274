// The compiled form of an expression: a tree of small immutable nodes. An evaluation node computes a value; a
// postfix node takes the value of everything before it (member access, accessors, calls). Nothing is folded at
// compile time, so every run-time error happens when the expression runs, in source order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/rvalue.h"
#include "expr/identifier_resolution.h"
#include "expr/operators.h"
#include "expr/real_program.h"

namespace qm {

// The deepest tree the parser builds. Evaluating, compiling and releasing a tree recurse once a level, so a
// bound keeps any text, however nested, from exhausting the stack.
inline constexpr int kMaxExpressionDepth = 1000;

class ExprNode {
public:
    virtual ~ExprNode() = default;
    // Levels from this node down to its deepest leaf (1 for a leaf).
    int depth() const { return depth_; }
    virtual engine::RValue eval() const = 0;
    // Appends this subtree to the fast program over reals; false when it holds anything the program cannot
    // carry (see RealProgram).
    virtual bool emit_real(RealProgram& program) const { return false; }
    // The identifier this node reads, if it is an identifier.
    virtual const CachedIdentifier* as_identifier() const { return nullptr; }
    // The value of a literal that is a real.
    virtual bool as_real_literal(double& out) const { return false; }

protected:
    explicit ExprNode(int depth = 1) : depth_(depth) {}

private:
    int depth_;
};

class PostfixNode {
public:
    virtual ~PostfixNode() = default;
    // Levels from this form down to the deepest leaf of its own expressions (1 when it holds none).
    int depth() const { return depth_; }
    virtual engine::RValue apply(const engine::RValue& value) const = 0;
    // Appends the term followed by this one postfix form to the fast program, when it can carry them.
    virtual bool emit_real(const ExprNode& term, RealProgram& program) const { return false; }

protected:
    explicit PostfixNode(int depth = 1) : depth_(depth) {}

private:
    int depth_;
};

using ExprNodePtr = std::unique_ptr<const ExprNode>;
using PostfixNodePtr = std::unique_ptr<const PostfixNode>;

// Evaluation nodes.
ExprNodePtr make_literal_node(engine::RValue literalValue);
ExprNodePtr make_identifier_node(std::string identifierString);
ExprNodePtr make_unary_node(UnaryOp op, ExprNodePtr termEvalFunc);
ExprNodePtr make_binary_node(BinaryOp op, ExprNodePtr lhsTermEvalFunc, ExprNodePtr rhsTermEvalFunc);
ExprNodePtr make_array_literal_node(std::vector<ExprNodePtr> arrayElementFuncs);
// The term, then each postfix form in order on the value so far.
ExprNodePtr make_term_with_postfix_node(ExprNodePtr termFunc, std::vector<PostfixNodePtr> chain);

// Postfix nodes.
PostfixNodePtr make_member_access_node(std::string idString);
PostfixNodePtr make_array_access_node(ExprNodePtr indexFunc);
PostfixNodePtr make_map_access_node(ExprNodePtr keyFunc);
PostfixNodePtr make_list_access_node(ExprNodePtr indexFunc);
PostfixNodePtr make_grid_access_node(ExprNodePtr xPosFunc, ExprNodePtr yPosFunc);
PostfixNodePtr make_call_node(std::vector<ExprNodePtr> argFuncs);

}  // namespace qm
