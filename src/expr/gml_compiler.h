// The expression compiler's front door: an expression text in, a callable without arguments out. Each call of
// the callable evaluates the expression anew over the current globals.
#pragma once

#include <memory>
#include <string_view>

#include "engine/rvalue.h"
#include "expr/expr_node.h"
#include "expr/gml_parser.h"
#include "expr/lexer.h"
#include "expr/real_program.h"

namespace qm {

// A compiled expression: the tree, and the program over reals when the whole tree fits one. Cheap to copy:
// copies share what was compiled.
class CompiledExpression {
public:
    CompiledExpression() = default;
    explicit CompiledExpression(ExprNodePtr root);

    explicit operator bool() const { return compiled_ != nullptr; }
    engine::RValue operator()() const {
        const Compiled& compiled = *compiled_;
        // A program that could not be built gives up at once, so no separate test is needed here.
        if (const RealProgram::Result result = compiled.program.run(); result.ok) [[likely]]
            return engine::RValue(result.value);
        return compiled.root->eval();
    }
    // The same callable as a method value of the platform.
    engine::RValue as_method() const;
    // Evaluates with the tree alone, never the program over reals (for tests that hold the two roads to the
    // same answers).
    engine::RValue eval_tree() const { return compiled_->root->eval(); }
    // Evaluates with the program over reals alone: ok is false when only the tree can answer (for callers
    // that want a number and take the tree's road themselves then, and for tests of the program).
    RealProgram::Result eval_real() const { return compiled_->program.run(); }
    bool has_real_program() const { return compiled_->has_program; }

private:
    struct Compiled {
        ExprNodePtr root;
        RealProgram program;  // refers to identifiers inside `root`
        bool has_program = false;
    };
    std::shared_ptr<const Compiled> compiled_;
};

class GmlCompiler {
public:
    GmlCompiler();

    GmlParser parser;
    Lexer lexer;

    // Throws TokenizeException, GmlParseException, or GmlCompileException ("Unexpected token." when no
    // expression starts the text, "Unexpected token after expression." when tokens are left over).
    CompiledExpression compile_expression_from_string(std::string_view text) const;

private:
    engine::RValue self_;  // what the named constant "self" stands for: this compiler
};

}  // namespace qm
