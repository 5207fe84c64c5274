// The errors of the expression compiler. Each carries the exact message text that configuration authors see;
// `toString` gives the text the way the error reports itself.
#pragma once

#include <stdexcept>
#include <string>

namespace qm {

// Raised by the lexer: `position` is the 1-based character position of the first character no token rule
// accepts.
class TokenizeException : public std::runtime_error {
public:
    TokenizeException(double position, std::string msg);

    double position;
    std::string msg;

    // "At <position>: <msg>".
    std::string toString() const;
};

// Base of the three record-like errors whose `toString` is their message.
class GmlMessageException : public std::runtime_error {
public:
    explicit GmlMessageException(const std::string& message) : std::runtime_error(message), message(message) {}

    std::string message;

    const std::string& toString() const { return message; }
};

// A syntax error found while parsing.
class GmlParseException : public GmlMessageException {
public:
    using GmlMessageException::GmlMessageException;
};

// The compiler entry's own errors: nothing starts an expression, or tokens are left over.
class GmlCompileException : public GmlMessageException {
public:
    using GmlMessageException::GmlMessageException;
};

// An error found while a compiled expression runs (unresolved name, array index out of range).
class GmlRunTimeException : public GmlMessageException {
public:
    using GmlMessageException::GmlMessageException;
};

}  // namespace qm
