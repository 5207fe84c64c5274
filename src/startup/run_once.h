// The guard of the one-time initialisers: a second call reports itself with the call stack and then runs all
// its steps again, as the first call did.
#pragma once

namespace qm {

// Reports the repeated call (at error level) when `called` is already true, then sets it.
void run_once_guard(bool& called);

}  // namespace qm
