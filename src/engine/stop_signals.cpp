#include "engine/stop_signals.h"

#include <csignal>
#include <cstdlib>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void note_stop_signal(int signal_number) { received = signal_number; }

void install(int signal_number) {
    struct sigaction action {};
    action.sa_handler = note_stop_signal;
    sigemptyset(&action.sa_mask);
    // One-shot: the next signal of the kind takes its default action, so a stuck program can still be stopped.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_stop_signal_handlers() {
    install(SIGTERM);
    install(SIGINT);
}

int stop_signal_received() { return received; }

const char* stop_signal_name(int signal_number) { return signal_number == SIGINT ? "SIGINT" : "SIGTERM"; }

void end_by_signal(int signal_number) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    std::_Exit(128 + signal_number);  // not reached unless the signal is blocked
}

}  // namespace engine
