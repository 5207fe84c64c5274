// SIGTERM and SIGINT as a request to stop: the handler only notes the signal, and the frame loop's owner ends the
// game after the current frame, so every Clean Up runs and everything logged reaches the log file. A second
// signal of the same kind is not caught any more and ends the process at once.
#pragma once

namespace engine {

// Installs the handlers. Before the platform starts, so that its own handlers (SDL's) leave these in place.
void install_stop_signal_handlers();
// The signal received since the handlers were installed (SIGTERM or SIGINT), 0 when none.
int stop_signal_received();
// "SIGTERM" or "SIGINT".
const char* stop_signal_name(int signal_number);
// Ends the process by the same signal with its default action, so that the parent sees how it ended.
[[noreturn]] void end_by_signal(int signal_number);

}  // namespace engine
