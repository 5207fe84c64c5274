#include "expr/gml_compiler.h"

#include "expr/gml_exceptions.h"
#include "expr/gml_messages.h"

namespace qm {

CompiledExpression::CompiledExpression(ExprNodePtr root) {
    auto compiled = std::make_shared<Compiled>();
    compiled->root = std::move(root);
    compiled->has_program = compiled->root->emit_real(compiled->program) && compiled->program.finish();
    if (!compiled->has_program) compiled->program = RealProgram();  // one that always leaves it to the tree
    compiled_ = std::move(compiled);
}

engine::RValue CompiledExpression::as_method() const {
    return engine::make_method([expression = *this](const engine::RValue&, std::span<const engine::RValue>) {
        return expression();
    });
}

// The compiler has no value form of its own; an empty record named after it stands for it as "self".
GmlCompiler::GmlCompiler() : lexer({}), self_(engine::RValue::record("GmlCompiler")) {
    lexer.tokenRules = GetGmlTokenRules(self_);
}

CompiledExpression GmlCompiler::compile_expression_from_string(std::string_view text) const {
    const std::vector<Token> tokens = lexer.TokenizeString(text);
    ArrayTokenFeed feed(tokens, 0, [](const Token& token) { return token.type == TokenType::Whitespace; });
    RuleResult<ExpData> result = parser.EXP(feed);
    if (!result.success) throw GmlCompileException(gml_messages::kUnexpectedToken);
    if (!feed.IsEmpty()) throw GmlCompileException(gml_messages::kUnexpectedTokenAfterExpression);
    return CompiledExpression(std::move(result.data.func));
}

}  // namespace qm
