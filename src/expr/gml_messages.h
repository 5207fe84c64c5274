// The fixed message texts of the parser and of compiled expressions at run time.
#pragma once

namespace qm::gml_messages {

// kVariable and kNotSetBeforeReading wrap a name, giving for X "Variable X not set before reading
// it.".
inline constexpr const char* kVariable = "Variable ";
inline constexpr const char* kNotSetBeforeReading = " not set before reading it.";
inline constexpr const char* kNo = "No";
// Parse errors raised when a binary operator, unary operator or comma is not followed by what it
// needs.
inline constexpr const char* kTermAfterBinary = "Expected a term after binary operator.";
inline constexpr const char* kTermAfterUnary = "Expected a term after unary operator.";
inline constexpr const char* kExpressionAfterComma = "Expected an expression after comma.";
inline constexpr const char* kSquareRight = "Expected a square right bracket.";
inline constexpr const char* kExpressionAfterRoundLeft = "Expected an expression after round left bracket.";
inline constexpr const char* kRoundRightToEnd = "Expected a round right bracket to end the expression.";
inline constexpr const char* kIdentifier = "Expected an identifier.";
inline constexpr const char* kAccessorAfterSquareLeft = "Expected an accessor expression after square left bracket.";
inline constexpr const char* kSquareRightAfterAccessor = "Expected a square right bracket after accessor expression.";
// kIndex and kOutOfRange wrap an index, giving for 5 "Index 5 out of range.".
inline constexpr const char* kIndex = "Index ";
inline constexpr const char* kOutOfRange = " out of range.";
// The accessor messages name the symbol that picks each form: @ array, ? map, | list, and # grid,
// whose x and y parts are separated by a comma.
inline constexpr const char* kArrayAccessorAfterAt = "Expected an array accessor expression after \"@\".";
inline constexpr const char* kMapAccessorAfterQuestion = "Expected a map accessor expression after \"?\".";
inline constexpr const char* kListAccessorAfterBar = "Expected a list accessor expression after \"|\".";
inline constexpr const char* kGridXAfterHash = "Expected an x-position grid accessor expression after \"#\".";
inline constexpr const char* kGridComma = "Expected a comma after the x-position grid accessor expression.";
inline constexpr const char* kGridYAfterComma = "Expected a y-position grid accessor expression after comma.";
inline constexpr const char* kRoundRight = "Expected a round right bracket.";
// Limits that keep any text from exhausting the compiler's or the evaluation's stack.
inline constexpr const char* kNestedTooDeeply =
    "The expression is nested too deeply: more than 1000 levels of brackets, calls, unary operators or binary "
    "operators in a row.";
// This text ends mid-sentence, so the argument count is appended after it.
inline constexpr const char* kTooManyArguments = "A call takes at most 15 arguments; this one has ";

// The compiler entry's own two.
inline constexpr const char* kUnexpectedToken = "Unexpected token.";
// Raised as GmlCompileException when tokens remain after a complete expression has been parsed.
inline constexpr const char* kUnexpectedTokenAfterExpression = "Unexpected token after expression.";

}  // namespace qm::gml_messages
