#include "util/markup.h"

namespace qm {

// Works on bytes: "[" and "]" are single bytes that never occur inside a multi-byte UTF-8 character, so the
// result is the same as walking characters.
std::string utils_scribble_remove_tags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t len = text.size();
    bool open = false;
    std::size_t open_at = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const char c = text[i];
        if (!open) {
            if (c == '[') {
                if (i + 1 < len && text[i + 1] == '[') {
                    // The first of a run of "[" is dropped; the run yields one literal "[".
                } else if (i > 0 && text[i - 1] == '[') {
                    out += c;
                } else {
                    open = true;
                    open_at = i;
                }
            } else {
                out += c;
            }
        } else if (c == ']') {
            open = false;
        }
    }
    if (open) out.append(text.substr(open_at));
    return out;
}

}  // namespace qm
