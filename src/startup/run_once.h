// The guard of the one-time initialisers: a second call reports itself with the call stack and then runs all
// its steps again, as the first call did.
#pragma once

namespace qm {

// Reports the repeated call (at error level) when `called` is already true, then sets it.
void run_once_guard(bool& called);

// Makes every initialiser guarded so far count as never called, as in a fresh process: tests that run one after
// another in one process each start their own program's start-up.
void run_once_guards_reset();

}  // namespace qm
