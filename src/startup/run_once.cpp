#include "startup/run_once.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/callstack.h"
#include "startup/startup_services.h"
#include "util/logger.h"

namespace qm {

namespace {

// Every guard flag seen so far, so that a reset can reach them all.
std::vector<bool*>& guard_flags() {
    static std::vector<bool*> flags;
    return flags;
}

}  // namespace

void run_once_guard(bool& called) {
    if (std::find(guard_flags().begin(), guard_flags().end(), &called) == guard_flags().end())
        guard_flags().push_back(&called);
    if (called) {
        std::string message = called_more_than_once;
        const auto frames = engine::callstack_frames();
        for (std::size_t i = 0; i < frames.size(); ++i) message += (i ? "\n" : "") + frames[i];
        startup_log_error(message);
    }
    called = true;
}

void run_once_guards_reset() {
    for (bool* called : guard_flags()) *called = false;
}

}  // namespace qm
