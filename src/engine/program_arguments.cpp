/*
 * Keeps the command line in one function-local static list that either setter replaces whole;
 * index 0 is the program's path.
 */
#include "engine/program_arguments.h"

#include <utility>

namespace engine {

namespace {
std::vector<std::string>& items() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

void set_program_arguments(int argc, const char* const* argv) {
    std::vector<std::string> list;
    // A null argv entry becomes an empty item, so later arguments keep their positions.
    for (int i = 0; i < argc; ++i) list.emplace_back(argv[i] ? argv[i] : "");
    items() = std::move(list);
}

void set_program_arguments(std::vector<std::string> list) { items() = std::move(list); }

int parameter_count() {
    const auto n = static_cast<int>(items().size());
    // An empty list, as before any setter runs, gives 0 rather than -1.
    return n > 0 ? n - 1 : 0;
}

std::string parameter_string(int i) {
    if (i < 0 || i >= static_cast<int>(items().size())) return {};
    return items()[static_cast<std::size_t>(i)];
}

}  // namespace engine
