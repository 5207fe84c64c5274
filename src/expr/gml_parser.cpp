/*
 * Builds an expression tree from a token feed by recursive descent. EXP reads one term and folds
 * each following operator-and-term pair onto it. TERM reads a prefix, bracketed, literal or
 * identifier form and hands what follows to TERM_PRIME for member access, indexing and calls.
 * Because the rules call one another recursively, two limits bound the stack: a thread-local count
 * of nested TERM calls, and a depth check on each node built from parsed parts. Both limits throw
 * the same GmlParseException message.
 */
#include "expr/gml_parser.h"

#include "expr/gml_exceptions.h"
#include "expr/gml_messages.h"
#include "expr/internal_misc.h"
#include "expr/token.h"

namespace qm {

namespace msg = gml_messages;

namespace {

static_assert(kMaxExpressionDepth == 1000, "the message kNestedTooDeeply names the limit");

// How deeply the rules of the parse running on this thread are nested. The parser object keeps no state, so
// the count lives with the thread; the guard restores it when a rule returns or throws.
thread_local int rule_nesting = 0;

// Counts one TERM level for as long as it lives. The constructor throws before it increments, and
// a destructor never runs for an object whose constructor threw, so a refused level leaves the
// count unchanged. Copying is deleted so that no copy can decrement a second time.
class NestingGuard {
public:
    NestingGuard() {
        if (rule_nesting >= kMaxExpressionDepth) throw GmlParseException(msg::kNestedTooDeeply);
        ++rule_nesting;
    }
    ~NestingGuard() { --rule_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// A node built from parsed parts, refused when its tree is deeper than evaluation may recurse (a long chain of
// binary operators nests without any bracket).
template <class Node>
Node within_depth(Node node) {
    // The depth is checked on the node just built, so the error comes at the first fold that
    // passes the limit and no deeper tree is ever built.
    if (node->depth() > kMaxExpressionDepth) throw GmlParseException(msg::kNestedTooDeeply);
    return node;
}

}  // namespace

RuleResult<ExpData> GmlParser::EXP(ArrayTokenFeed& feed) const {
    RuleResult<TermData> term = TERM(feed);
    // If the next token cannot start a term, EXP fails without consuming anything. The
    // array-literal, argument and accessor rules rely on this to try something else.
    if (!term.success) return _fail<ExpData>();
    // For "1 - 2 - 3" the accumulator is 1, then (1 - 2), then ((1 - 2) - 3) = -4. For "1 + 2 * 3"
    // it is (1 + 2) * 3 = 9, because no operator binds tighter than another. Each fold is
    // depth-checked because this loop adds depth without entering TERM again.
    ExprNodePtr accumulator = std::move(term.data.evalFunc);
    // Every operator binds the whole chain to its left.
    for (RuleResult<BopTermData> bop = BOP_TERM(feed); bop.success; bop = BOP_TERM(feed))
        accumulator = within_depth(make_binary_node(bop.data.binaryFunction, std::move(accumulator),
                                                    std::move(bop.data.rhsTermEvalFunc)));
    return _success(ExpData{std::move(accumulator)});
}

RuleResult<BopTermData> GmlParser::BOP_TERM(ArrayTokenFeed& feed) const {
    RuleResult<BinaryOperatorData> op = BINARY_OPERATOR(feed);
    if (!op.success) return _fail<BopTermData>();
    RuleResult<TermData> term = TERM(feed);
    // The operator is already consumed and cannot be given back, so a missing term is an error: "1
    // +" or "1 + )" throws kTermAfterBinary rather than ending the expression.
    if (!term.success) throw GmlParseException(msg::kTermAfterBinary);
    return _success(BopTermData{op.data.binaryFunction, std::move(term.data.evalFunc)});
}

RuleResult<TermData> GmlParser::TERM(ArrayTokenFeed& feed) const {
    // Every nested form (brackets, unary operators, array literals, accessors, arguments) passes through here.
    const NestingGuard nesting;
    ExprNodePtr term;
    // Unary operators are tried first, so "-" at the start of a term is negation. After a term,
    // BOP_TERM has already taken "-" as subtraction, so "1 - -2" is 1 minus (negated 2).
    if (RuleResult<UnaryOperatorData> unary = UNARY_OPERATOR(feed); unary.success) {
        // The operand is a whole term, its postfix forms included.
        RuleResult<TermData> operand = TERM(feed);
        // So "-a.b" negates the member a.b and "!f(x)" applies to the call's result. A unary
        // operator with no term after it, as in "-)", throws.
        if (!operand.success) throw GmlParseException(msg::kTermAfterUnary);
        term = within_depth(make_unary_node(unary.data.unaryFunction, std::move(operand.data.evalFunc)));
    } else if (feed.MaybeIs(TokenType::SquareLeft)) {
        std::vector<ExprNodePtr> elements;
        // For "[]" this first EXP fails, the loop never runs, and an empty literal is built.
        RuleResult<ExpData> element = EXP(feed);
        while (element.success) {
            elements.push_back(std::move(element.data.func));
            // Resetting to failure ends the loop when no comma follows. After a comma an element
            // is required, so "[1,]" throws kExpressionAfterComma instead of accepting a trailing
            // comma.
            element = _fail<ExpData>();
            if (feed.MaybeIs(TokenType::Comma)) {
                element = EXP(feed);
                if (!element.success) throw GmlParseException(msg::kExpressionAfterComma);
            }
        }
        if (!feed.MaybeIs(TokenType::SquareRight)) throw GmlParseException(msg::kSquareRight);
        term = within_depth(make_array_literal_node(std::move(elements)));
    } else if (feed.MaybeIs(TokenType::RoundLeft)) {
        // In "(1 + 2) * 3" the bracket turns the inner chain into one term, the only way to group
        // operations when there is no precedence.
        RuleResult<ExpData> inner = EXP(feed);
        if (!inner.success) throw GmlParseException(msg::kExpressionAfterRoundLeft);
        if (!feed.MaybeIs(TokenType::RoundRight)) throw GmlParseException(msg::kRoundRightToEnd);
        term = std::move(inner.data.func);  // brackets add no node
    } else if (const Token* literal = feed.MaybeGet(TokenType::Literal)) {
        term = make_literal_node(literal->literalValue);
    } else if (const Token* identifier = feed.MaybeGet(TokenType::Identifier)) {
        term = make_identifier_node(identifier->str);
    } else {
        // Nothing has been consumed, and the guard restores the count on return, so the caller may
        // try another form.
        return _fail<TermData>();
    }
    // The postfix chain applies to the whole term, a bracketed one or an array literal included,
    // so "(a).b" and "[1, 2][0]" are both accepted.
    RuleResult<TermPrimeData> postfix = TERM_PRIME(feed);
    if (postfix.success)
        return _success(
            TermData{within_depth(make_term_with_postfix_node(std::move(term), std::move(postfix.data.func)))});
    return _success(TermData{std::move(term)});
}

RuleResult<TermPrimeData> GmlParser::TERM_PRIME(ArrayTokenFeed& feed) const {
    // For "a.b[0](1)" the chain holds member b, then index 0, then a call with one argument. An
    // empty chain is reported as failure so that TERM keeps the bare term.
    std::vector<PostfixNodePtr> chain;
    // One form after another, left to right; the recursion of the grammar is a loop here.
    for (;;) {
        if (feed.MaybeIs(TokenType::Dot)) {
            const Token* id = feed.MaybeGet(TokenType::Identifier);
            if (!id) throw GmlParseException(msg::kIdentifier);
            chain.push_back(make_member_access_node(id->str));
        } else if (feed.MaybeIs(TokenType::SquareLeft)) {
            // The accessors are tried in this order because ARRAY_COPY_ACCESS starts with EXP.
            // None of "@", "?", "|" or "#" can start a term, so that attempt fails without
            // consuming the marker and a later rule can match it.
            RuleResult<AccessorData> accessor = ARRAY_COPY_ACCESS(feed);
            if (!accessor.success) accessor = ARRAY_REF_ACCESS(feed);
            if (!accessor.success) accessor = MAP_ACCESS(feed);
            if (!accessor.success) accessor = LIST_ACCESS(feed);
            if (!accessor.success) accessor = GRID_ACCESS(feed);
            if (!accessor.success) throw GmlParseException(msg::kAccessorAfterSquareLeft);
            if (!feed.MaybeIs(TokenType::SquareRight)) throw GmlParseException(msg::kSquareRightAfterAccessor);
            chain.push_back(std::move(accessor.data.evalFunc));
        } else if (RuleResult<ParArgsData> args = PAR_ARGS(feed); args.success) {
            chain.push_back(make_call_node(std::move(args.data.argFuncs)));
        } else {
            break;
        }
    }
    if (chain.empty()) return _fail<TermPrimeData>();
    return _success(TermPrimeData{std::move(chain)});
}

RuleResult<AccessorData> GmlParser::ARRAY_COPY_ACCESS(ArrayTokenFeed& feed) const {
    RuleResult<ExpData> index = EXP(feed);
    if (!index.success) return _fail<AccessorData>();
    return _success(AccessorData{make_array_access_node(std::move(index.data.func))});
}

RuleResult<AccessorData> GmlParser::ARRAY_REF_ACCESS(ArrayTokenFeed& feed) const {
    if (!feed.MaybeIs(TokenType::At)) return _fail<AccessorData>();
    RuleResult<ExpData> index = EXP(feed);
    if (!index.success) throw GmlParseException(msg::kArrayAccessorAfterAt);
    return _success(AccessorData{make_array_access_node(std::move(index.data.func))});
}

RuleResult<AccessorData> GmlParser::MAP_ACCESS(ArrayTokenFeed& feed) const {
    if (!feed.MaybeIs(TokenType::Question)) return _fail<AccessorData>();
    RuleResult<ExpData> key = EXP(feed);
    if (!key.success) throw GmlParseException(msg::kMapAccessorAfterQuestion);
    return _success(AccessorData{make_map_access_node(std::move(key.data.func))});
}

RuleResult<AccessorData> GmlParser::LIST_ACCESS(ArrayTokenFeed& feed) const {
    if (!feed.MaybeIs(TokenType::Bar)) return _fail<AccessorData>();
    RuleResult<ExpData> index = EXP(feed);
    if (!index.success) throw GmlParseException(msg::kListAccessorAfterBar);
    return _success(AccessorData{make_list_access_node(std::move(index.data.func))});
}

RuleResult<AccessorData> GmlParser::GRID_ACCESS(ArrayTokenFeed& feed) const {
    // A grid accessor needs both coordinates: "[# 1]" throws kGridComma and "[# 1,]" throws
    // kGridYAfterComma.
    if (!feed.MaybeIs(TokenType::Hash)) return _fail<AccessorData>();
    RuleResult<ExpData> x = EXP(feed);
    if (!x.success) throw GmlParseException(msg::kGridXAfterHash);
    if (!feed.MaybeIs(TokenType::Comma)) throw GmlParseException(msg::kGridComma);
    RuleResult<ExpData> y = EXP(feed);
    if (!y.success) throw GmlParseException(msg::kGridYAfterComma);
    return _success(AccessorData{make_grid_access_node(std::move(x.data.func), std::move(y.data.func))});
}

RuleResult<ParArgsData> GmlParser::PAR_ARGS(ArrayTokenFeed& feed) const {
    if (!feed.MaybeIs(TokenType::RoundLeft)) return _fail<ParArgsData>();
    std::vector<ExprNodePtr> argFuncs;
    RuleResult<ExpData> argument = EXP(feed);  // failing here only means an empty list
    while (argument.success) {
        argFuncs.push_back(std::move(argument.data.func));
        argument = _fail<ExpData>();
        if (feed.MaybeIs(TokenType::Comma)) {
            argument = EXP(feed);
            if (!argument.success) throw GmlParseException(msg::kExpressionAfterComma);
        }
    }
    // The count is checked only after the closing bracket, so a call with 16 arguments is refused
    // with the message followed by "16." rather than with a bracket error.
    if (!feed.MaybeIs(TokenType::RoundRight)) throw GmlParseException(msg::kRoundRight);
    // A call passes on at most 15 values; dropping the rest would change the result without a word.
    if (argFuncs.size() > kMaxCallArguments)
        throw GmlParseException(msg::kTooManyArguments + std::to_string(argFuncs.size()) + ".");
    return _success(ParArgsData{std::move(argFuncs)});
}

RuleResult<BinaryOperatorData> GmlParser::BINARY_OPERATOR(ArrayTokenFeed& feed) const {
    // Each operator is matched as a single token, so "==", "&&" and "||" are recognized only when
    // they arrive as the one tokens EqualEqual, AndAnd and BarBar.
    static constexpr std::pair<int, BinaryOp> kOperators[] = {
        {TokenType::Plus, BinaryOp::Add},       {TokenType::Minus, BinaryOp::Subtract},
        {TokenType::Star, BinaryOp::Multiply},  {TokenType::Slash, BinaryOp::Divide},
        {TokenType::Percent, BinaryOp::Modulo}, {TokenType::EqualEqual, BinaryOp::Equal},
        {TokenType::Ampersand, BinaryOp::BitAnd}, {TokenType::AndAnd, BinaryOp::And},
        {TokenType::Bar, BinaryOp::BitOr},      {TokenType::BarBar, BinaryOp::Or},
        {TokenType::Caret, BinaryOp::BitXor},
    };
    for (const auto& [type, op] : kOperators)
        if (feed.MaybeIs(type)) return _success(BinaryOperatorData{op});
    return _fail<BinaryOperatorData>();
}

RuleResult<UnaryOperatorData> GmlParser::UNARY_OPERATOR(ArrayTokenFeed& feed) const {
    // These three token types are also the only ones by which TERM recognizes the start of a unary
    // term.
    if (feed.MaybeIs(TokenType::Plus)) return _success(UnaryOperatorData{UnaryOp::Plus});
    if (feed.MaybeIs(TokenType::Minus)) return _success(UnaryOperatorData{UnaryOp::Negate});
    if (feed.MaybeIs(TokenType::Bang)) return _success(UnaryOperatorData{UnaryOp::Not});
    return _fail<UnaryOperatorData>();
}

}  // namespace qm
