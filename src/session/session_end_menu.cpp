/*
 * Builds and opens the last popup of a session. A header with the localized title sits above a
 * body with the centred total and one action. Whether trial records were passed chooses that
 * action: a save button for a local session's records; otherwise the configured link as a button,
 * or a text when no link can be made. The records move into shared storage so the save button can
 * use them on every press.
 */
#include "session/session_end_menu.h"

#include <memory>
#include <utility>

#include "engine/input/cursor.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_text.h"
#include "menus/create_popup_menu.h"
#include "session/session_end_link.h"
#include "session/trial_results_file.h"
#include "startup/game_configurations.h"
#include "startup/localization.h"

namespace qm {

namespace {

// Small factories so the entry lists below read as one column; the two text flags are heading,
// then sub-heading.
MenuEntryDefinitionRef spacer(double height) { return std::make_shared<_MenuEntryDefinitionSpacer>(height); }
MenuEntryDefinitionRef heading(std::string label) {
    return std::make_shared<_MenuEntryDefinitionText>(std::move(label), true, false);
}
MenuEntryDefinitionRef text(std::string label, bool is_heading, bool is_sub_heading) {
    return std::make_shared<_MenuEntryDefinitionText>(std::move(label), is_heading, is_sub_heading);
}
MenuEntryDefinitionRef button(std::string label, MenuCallback callback) {
    return std::make_shared<_MenuEntryDefinitionButton>(std::move(label), std::move(callback));
}

}  // namespace

MenuDefinitionRef _make_session_end_menu(const std::string& user_id, double total_score,
                                         std::optional<std::vector<engine::RValue>> trials,
                                         std::function<void()> on_saved) {
    std::vector<MenuEntryDefinitionRef> header = {spacer(1), heading(localize("FinishedMenu_Title")),
                                                  spacer(0.5)};
    std::vector<MenuEntryDefinitionRef> body = {
        text("[pin_center]" + localize("FinishedMenu_ScoreText",
                                          {engine::RValue("TOTAL_SCORE"), engine::RValue(total_score)}),
                false, false),
        spacer(1),
    };
    if (trials) {
        // Held in a shared vector because the save callback can run at every press and must still
        // own the records after this function has returned.
        auto records = std::make_shared<std::vector<engine::RValue>>(std::move(*trials));
        body.push_back(button("Save results", [records, on_saved = std::move(on_saved)] {
            // Each use asks again and writes a new file; a failure is reported by the save itself.
            if (save_trial_results_as_csv(*records) && on_saved) on_saved();
            return MENU_RESULT_NONE;
        }));
    } else {
        // Without loaded configurations there is no link, and the no-link text is shown. Each
        // build of the menu draws a new blur, so two opened menus can carry different scores in
        // their links.
        const std::optional<std::string> link =
            Configs ? session_end_link(Configs->next_url, user_id, total_score, Configs->url_score_randomization)
                    : std::nullopt;
        if (link) {
            body.push_back(button(localize("FinishedMenu_UrlLinkButtonText"), [url = *link] {
                engine::url_open(url);  // only http(s) addresses are opened
                return MENU_RESULT_NONE;
            }));
        } else {
            body.push_back(text("[pin_center]" + localize("FinishedMenu_NoLinkText") + "[/]", false, false));
        }
    }
    std::vector<MenuEntryDefinitionRef> footer = {spacer(1)};
    return std::make_shared<MenuDefinition>(std::move(header), std::move(body), std::move(footer));
}

void session_show_end_menu(const std::string& user_id, double total_score,
                           std::optional<std::vector<engine::RValue>> trials, std::function<void()> on_saved) {
    create_popup_menu(_make_session_end_menu(user_id, total_score, std::move(trials), std::move(on_saved)), 450);
}

}  // namespace qm
