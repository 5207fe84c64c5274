#include "startup/run_once.h"

#include <string>

#include "startup/startup_services.h"

#if __has_include("engine/callstack.h")
#include "engine/callstack.h"
#define QM_STARTUP_HAS_CALLSTACK 1
#endif

namespace qm {

void run_once_guard(bool& called) {
    if (called) {
        std::string message = "Function that was supposed to be called only once was called more than once.\n";
#ifdef QM_STARTUP_HAS_CALLSTACK
        const auto frames = engine::callstack_frames();
        for (std::size_t i = 0; i < frames.size(); ++i) message += (i ? "\n" : "") + frames[i];
#endif
        startup_log_error(message);
    }
    called = true;
}

}  // namespace qm
