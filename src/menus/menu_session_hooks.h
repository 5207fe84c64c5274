// The sessions and the server client, which the developer menu's sub-menus start and ask, live above the game
// menus; they hand their operations in through these callables, set once at start-up. While one is unset the
// action that needs it says so in a message box and does nothing else.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/promise.h"
#include "random/rng.h"
#include "trial/personality_traits.h"

namespace qm::menu_hooks {

// A server session over the levels (skipping those the server has), from the total score given, drawing its
// trial seeds from the generator; null preset traits: the session's defaults.
extern std::function<PromiseRef(const std::string& user_id, const std::vector<std::string>& level_filenames,
                                double total_score, std::shared_ptr<Rng> rng,
                                std::shared_ptr<PersonalityTraits> preset_traits)>
    server_session_start;

// A local session over every level, in order.
extern std::function<PromiseRef(const std::string& user_id, const std::vector<std::string>& level_filenames,
                                std::shared_ptr<Rng> rng)>
    local_session_start;

// The server's total score of the user: fulfilled with the number, or undefined when the request failed.
extern std::function<PromiseRef(const std::string& user_id)> user_get_total_score;

}  // namespace qm::menu_hooks
