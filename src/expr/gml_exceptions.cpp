/*
 * Formats the lexer's error as "At <position>: <msg>", used both as the runtime_error text and by
 * toString, so the two always match.
 */
#include "expr/gml_exceptions.h"

#include "engine/rvalue.h"

namespace qm {

namespace {

std::string at_text(double position, const std::string& msg) {
    return "At " + engine::real_to_string(position) + ": " + msg;
}

}  // namespace

TokenizeException::TokenizeException(double position, std::string msg)
    : std::runtime_error(at_text(position, msg)), position(position), msg(std::move(msg)) {}

std::string TokenizeException::toString() const { return at_text(position, msg); }

}  // namespace qm
