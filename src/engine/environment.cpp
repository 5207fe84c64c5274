/*
 * Reads environment variables and process ids through the C library and POSIX.
 */
#include "engine/environment.h"

#include <cerrno>
#include <cstdlib>

#include <signal.h>
#include <unistd.h>

namespace engine {

std::string environment_get_variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
}

int process_id() { return static_cast<int>(::getpid()); }

bool process_is_running(int pid) {
    if (pid <= 0) return false;
    // Signal 0 only checks; EPERM means the process exists but belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace engine
