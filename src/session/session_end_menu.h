// The last menu of a session: the total score, then a "Save results" button (a local session's records), or the
// configured link with the user id and a blurred total filled in, or a text saying there is no link. Nothing in
// it closes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/rvalue.h"
#include "menu/menu_definition.h"

namespace qm {

// Opens the end menu in a popup 450 wide, fitted to its content. `trials` given (even empty) means a local
// session: the menu offers saving them and no link, and `on_saved` runs each time they were saved.
void session_show_end_menu(const std::string& user_id, double total_score,
                           std::optional<std::vector<engine::RValue>> trials,
                           std::function<void()> on_saved = {});

MenuDefinitionRef _make_session_end_menu(const std::string& user_id, double total_score,
                                         std::optional<std::vector<engine::RValue>> trials,
                                         std::function<void()> on_saved = {});

}  // namespace qm
