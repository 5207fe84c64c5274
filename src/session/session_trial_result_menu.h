// The popup shown after each trial of a session: the trial's number, its outcome and its score, a button to go on
// and a "DEBUG: Rerun level" entry.
#pragma once

#include <functional>
#include <string>

#include "async/promise.h"
#include "engine/rvalue.h"
#include "menu/menu_definition.h"

namespace qm {

// Plays the result sound (6 survived, 19 perished), opens the popup (450 wide, fitted) and returns at once. The
// promise is fulfilled with true when the button is picked (go on) and false for the rerun entry; an error while
// the popup is built rejects it.
PromiseRef session_show_trial_result_menu(const engine::RValue& trial, double total_num_levels);

// The popup's menu; `callback` gets true or false when an entry is picked, which then closes the popup.
MenuDefinitionRef _make_session_trial_result_menu(const engine::RValue& trial, double total_num_levels,
                                                  std::function<void(bool)> callback);

// The centred summary: the outcome line, then the score line (or the no-score line for a score of 0 or less).
std::string session_trial_result_summary(const engine::RValue& trial);

}  // namespace qm
