#include "menus/session_start_menus.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/dialogs.h"
#include "engine/frame_loop.h"
#include "engine/global_random.h"
#include "engine/rvalue.h"
#include "menu/menu_shorthands.h"
#include "menus/menu_session_hooks.h"
#include "startup/debug_settings.h"
#include "startup/game_configurations.h"
#include "startup/startup_services.h"
#include "util/text_helpers.h"

namespace qm {

namespace {

// Session seeds cover the generator's whole range, 0 to 2^32 inclusive.
constexpr double kSeedRange = 4294967296.0;

std::shared_ptr<Rng> new_session_rng() { return std::make_shared<Rng>(engine::irandom(kSeedRange)); }

// The configured level names as they are now, in their order (a copy: the configuration's list stays as it is).
std::vector<std::string> configured_levels() {
    std::vector<std::string> levels;
    if (!Configs || !Configs->levels.is_array()) return levels;
    for (const engine::RValue& name : Configs->levels.array_value()) levels.push_back(name.to_string());
    return levels;
}

// The session's copy of the levels, shuffled with the session's own generator when the configuration asks.
std::vector<std::string> session_levels(Rng& rng) {
    std::vector<std::string> levels = configured_levels();
    if (Configs && Configs->shuffle_levels) rng.rng_array_shuffle(levels);
    return levels;
}

// A session's chain that failed ends the run once its reason is shown.
void show_reason(const engine::RValue& reason) { end_run_with_failure(reason.to_string()); }

// Says which part is missing and keeps the menu open.
MenuResult not_available(const std::string& what) {
    engine::show_message(what + " is not available in this build.");
    return MENU_RESULT_NONE;
}

// Starts the server session once the user's total score has arrived (undefined: the request failed, 0).
PromiseResult server_session_continuation(const std::string& user_id, const engine::RValue& total_score) {
    const double total = total_score.is_undefined() ? 0.0 : total_score.to_real();
    auto rng = new_session_rng();
    std::vector<std::string> levels = session_levels(*rng);
    if (!menu_hooks::server_session_start) throw engine::PlatformError("Server sessions are not available in this build.");
    return menu_hooks::server_session_start(user_id, levels, total, rng, nullptr);
}

MenuResult server_start_action() {
    if (!menu_hooks::user_get_total_score) return not_available("The server client");
    const std::string proposed = Debugs ? Debugs->dev_session_user_id : std::string("test_user");
    const std::string answer = engine::get_string("User ID", proposed);
    // Kept as typed, so that it is the next prompt's default, in this run and later ones.
    if (Debugs) {
        Debugs->dev_session_user_id = answer;
        save_active_debug_settings();
    }
    if (string_trim(answer).empty()) {
        engine::game_end();
        return MENU_RESULT_CLOSE;
    }
    menu_hooks::user_get_total_score(answer)
        ->and_then([user_id = answer](const engine::RValue& total) { return server_session_continuation(user_id, total); })
        ->and_catch(show_reason);
    return MENU_RESULT_CLOSE;
}

MenuResult local_start_action() {
    if (!menu_hooks::local_session_start) return not_available("Local sessions");
    auto rng = new_session_rng();
    std::vector<std::string> levels = session_levels(*rng);
    // The session logs its own failures.
    menu_hooks::local_session_start("LOCAL_USER", levels, rng);
    return MENU_RESULT_CLOSE;
}

MenuDefinitionRef session_start_menu(const std::string& title, const std::string& explanation,
                                     MenuCallback continue_action) {
    std::vector<MenuEntryDefinitionRef> body{
        ME_spacer(4),
        ME_heading(title),
        ME_spacer(1),
        ME_text(explanation, false, false),
        ME_text("[pin_center]Continue?", false, false),
        ME_spacer(2),
        ME_function("Continue", std::move(continue_action)),
        ME_spacer(1),
        ME_function("Back", [] { return MENU_RESULT_BACK; }),
    };
    return std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{}, std::move(body),
                                            std::vector<MenuEntryDefinitionRef>{});
}

MenuResult pick_level_action(const std::string& filename) {
    if (!menu_hooks::server_session_start) return not_available("Server sessions");
    menu_hooks::server_session_start("test_user", {filename}, 0, new_session_rng(), nullptr)->and_catch(show_reason);
    return MENU_RESULT_CLOSE;
}

}  // namespace

MenuDefinitionRef _make_server_session_start_menu() {
    return session_start_menu("START SESSION (SERVER)",
                              "[pin_center]You're about to start a session of one or more trials. The results of the "
                              "trials will be submitted to the server.",
                              server_start_action);
}

MenuDefinitionRef _make_local_session_start_menu() {
    return session_start_menu("START SESSION (LOCAL)",
                              "[pin_center]You're about to start a session of one or more trials. At the end of the "
                              "session, you will get to save the trial results as a CSV-file on your computer.",
                              local_start_action);
}

MenuDefinitionRef _make_dev_select_level_menu() {
    std::vector<MenuEntryDefinitionRef> body;
    for (const std::string& filename : configured_levels())
        body.push_back(ME_function(filename, [filename] { return pick_level_action(filename); }));
    return std::make_shared<MenuDefinition>(std::vector<MenuEntryDefinitionRef>{ME_heading("Select level")},
                                            std::move(body), std::vector<MenuEntryDefinitionRef>{});
}

}  // namespace qm
