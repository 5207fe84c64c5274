/*
 * Writes the token as text, its type formatted as a real.
 */
#include "expr/token.h"

namespace qm {

std::string Token::toString() const {
    return "{ str: " + str + ", type: " + engine::real_to_string(type) + " }";
}

}  // namespace qm
