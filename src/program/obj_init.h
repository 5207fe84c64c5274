// The start-up object: the one instance placed in the first room. Its Create handler builds every global
// service in a fixed order and then chooses what the program does: the demo session in the "Demo" build, else a
// server session for the user on the command line, else the auto-run on the command line, else the developer
// menu. Steps whose objects belong to parts of the program that are not built yet keep their place in the order
// as named call points (see obj_init.cpp), which those parts fill in.
#pragma once

#include "async/promise.h"
#include "engine/instance.h"

namespace qm {

class obj_init : public engine::Instance {
public:
    void on_create() override;
};

// The report of a promise rejected while nobody handled it: "A promise was rejected but not caught:", the reason
// in double quotes and, when the promise kept one, its call stack, framed in red bars.
std::string uncaught_rejection_report(const Promise& promise, bool debug_mode);
void log_uncaught_rejection(const PromiseRef& promise);

// Registers every object class the program itself brings (start-up, logger, terminal, trials, waiters,
// auto-runner).
void register_program_objects();

}  // namespace qm
