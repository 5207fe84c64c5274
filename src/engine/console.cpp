/*
 * Holds listeners in an id-ordered map, with ids that only count up, plus an echo flag.
 * show_debug_message writes each line to stderr while echo is on, then hands it to every listener.
 */
#include "engine/console.h"

#include <cstdio>
#include <map>

#include "engine/rvalue.h"

namespace engine {
namespace {

struct ConsoleState {
    std::map<int, ConsoleListener> listeners;  // ordered by id: listeners hear lines in the order they came
    int next_id = 1;
    bool echo = true;
};

ConsoleState& state() {
    static ConsoleState s;
    return s;
}

}  // namespace

void show_debug_message(std::string_view text) {
    ConsoleState& s = state();
    if (s.echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    // A copy: a listener may remove itself.
    std::map<int, ConsoleListener> listeners = s.listeners;
    // A listener removed during this loop still hears this line, and one added during it first
    // hears the next line.
    for (auto& [id, listener] : listeners) listener(text);
}

void show_debug_message(const RValue& value) {
    std::string text = value.to_string();
    show_debug_message(std::string_view(text));
}

int console_add_listener(ConsoleListener listener) {
    int id = state().next_id++;
    state().listeners.emplace(id, std::move(listener));
    return id;
}

void console_remove_listener(int id) { state().listeners.erase(id); }

void console_set_echo(bool echo) { state().echo = echo; }

}  // namespace engine
