#include "startup/run_once.h"

#include <string>

#include "engine/callstack.h"
#include "startup/startup_services.h"
#include "util/logger.h"

namespace qm {

void run_once_guard(bool& called) {
    if (called) {
        std::string message = called_more_than_once;
        const auto frames = engine::callstack_frames();
        for (std::size_t i = 0; i < frames.size(); ++i) message += (i ? "\n" : "") + frames[i];
        startup_log_error(message);
    }
    called = true;
}

}  // namespace qm
