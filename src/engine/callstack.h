// A stack of named scopes for error reports: the frame loop enters one for each event handler it runs, and code
// may add its own with CallScope. debug_get_callstack reads it, innermost first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RValue;

class CallScope {
public:
    explicit CallScope(std::string_view name);
    // An event handler of an object ("obj_trial: Step"); formatted only when the stack is read.
    CallScope(int object_index, const char* event);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    int uncaught_;
};

// The scopes entered now, innermost first.
std::vector<std::string> callstack_frames();
// The scopes that were entered when the last error left a scope (innermost first), for reporting an error after
// it has been caught outside every scope.
std::vector<std::string> callstack_at_last_error();
// The same as an array of strings.
RValue debug_get_callstack();

}  // namespace engine
