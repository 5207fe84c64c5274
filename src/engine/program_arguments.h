// The command line as the platform hands it over: the program's path first, then each argument in order (the
// shell has already split at blanks and removed quotes). main() records it once at start.
#pragma once

#include <string>
#include <vector>

namespace engine {

void set_program_arguments(int argc, const char* const* argv);
void set_program_arguments(std::vector<std::string> items);

// The number of arguments after the program's path.
int parameter_count();
// The item at position i (0 is the program's path); "" for a position outside the list.
std::string parameter_string(int i);

}  // namespace engine
