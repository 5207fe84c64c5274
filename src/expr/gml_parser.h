// The parser of the expression language: recursive descent over a token feed. Each rule either fails having
// consumed nothing, or, once it has taken its first token, succeeds or throws GmlParseException. Binary
// operators have no precedence: a chain folds strictly from left to right.
#pragma once

#include <vector>

#include "expr/array_token_feed.h"
#include "expr/expr_node.h"
#include "expr/operators.h"

namespace qm {

template <class T>
struct RuleResult {
    bool success = false;
    T data{};
};

struct ExpData { ExprNodePtr func; };
struct BopTermData { BinaryOp binaryFunction{}; ExprNodePtr rhsTermEvalFunc; };
struct TermData { ExprNodePtr evalFunc; };
struct TermPrimeData { std::vector<PostfixNodePtr> func; };  // the postfix forms, applied in order
struct AccessorData { PostfixNodePtr evalFunc; };
struct ParArgsData { std::vector<ExprNodePtr> argFuncs; };
struct BinaryOperatorData { BinaryOp binaryFunction{}; };
struct UnaryOperatorData { UnaryOp unaryFunction{}; };

// Keeps no state: one parser serves any number of parses, also after one that threw.
class GmlParser {
public:
    template <class T>
    static RuleResult<T> _success(T data) { return RuleResult<T>{true, std::move(data)}; }
    template <class T>
    static RuleResult<T> _fail() { return RuleResult<T>{}; }

    RuleResult<ExpData> EXP(ArrayTokenFeed& feed) const;
    RuleResult<BopTermData> BOP_TERM(ArrayTokenFeed& feed) const;
    RuleResult<TermData> TERM(ArrayTokenFeed& feed) const;
    RuleResult<TermPrimeData> TERM_PRIME(ArrayTokenFeed& feed) const;
    RuleResult<AccessorData> ARRAY_COPY_ACCESS(ArrayTokenFeed& feed) const;
    RuleResult<AccessorData> ARRAY_REF_ACCESS(ArrayTokenFeed& feed) const;
    RuleResult<AccessorData> MAP_ACCESS(ArrayTokenFeed& feed) const;
    RuleResult<AccessorData> LIST_ACCESS(ArrayTokenFeed& feed) const;
    RuleResult<AccessorData> GRID_ACCESS(ArrayTokenFeed& feed) const;
    RuleResult<ParArgsData> PAR_ARGS(ArrayTokenFeed& feed) const;
    RuleResult<BinaryOperatorData> BINARY_OPERATOR(ArrayTokenFeed& feed) const;
    RuleResult<UnaryOperatorData> UNARY_OPERATOR(ArrayTokenFeed& feed) const;
};

}  // namespace qm
