/*
 * Builds the popup shown after each session trial and wraps it in a promise. Title and summary
 * come from the record through the session_record accessors. A record lacking those fields shows
 * an empty outcome line, the no-score line and a play order of 0. Both entries call one callback,
 * true to go on and false to rerun, and close the popup; the promise is resolved from that
 * callback.
 */
#include "session/session_trial_result_menu.h"

#include <utility>

#include "engine/compare.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_function.h"
#include "menu/menu_entry_definition_spacer.h"
#include "menu/menu_entry_definition_text.h"
#include "menus/create_popup_menu.h"
#include "presentation/sfx.h"
#include "session/session_record.h"
#include "startup/localization.h"
#include "trial/trial_result.h"

namespace qm {

namespace {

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
MenuEntryDefinitionRef function_entry(std::string label, MenuCallback callback) {
    return std::make_shared<_MenuEntryDefinitionFunction>(std::move(label), std::move(callback));
}

// Sound indices given to sfx_ui_play for the two known outcomes; any other result type plays
// nothing.
constexpr int kSoundSurvived = 6;
constexpr int kSoundPerished = 19;

}  // namespace

std::string session_trial_result_summary(const engine::RValue& trial) {
    const std::string type = session_record_result_type(trial);
    std::string text;
    // An unknown or missing result type leaves the outcome line empty, so the text then starts
    // with its line break.
    if (type == TRES_SURVIVED) text = localize("TrialEndMenu_ResultSurvived");
    else if (type == TRES_PERISHED) text = localize("TrialEndMenu_ResultPerished");
    const double score = session_record_score(trial);
    // A score of 12 shows TrialEndMenu_Score with TRIAL_SCORE 12, while a score of 0 or a negative
    // score shows TrialEndMenu_NoScore.
    if (engine::gt(score, 0))
        text += "\n" + localize("TrialEndMenu_Score", {engine::RValue("TRIAL_SCORE"), engine::RValue(score)});
    else
        text += "\n" + localize("TrialEndMenu_NoScore");
    return "[pin_center]" + text + "[/]";
}

MenuDefinitionRef _make_session_trial_result_menu(const engine::RValue& trial, double total_num_levels,
                                                  std::function<void(bool)> callback) {
    const std::string title =
        localize("TrialEndMenu_Title",
                 {engine::RValue("TRIAL_NUMBER"),
                  engine::RValue(session_trial_number_text(session_record_play_order(trial), total_num_levels))});
    std::vector<MenuEntryDefinitionRef> header = {spacer(1), heading(title), spacer(1)};
    std::vector<MenuEntryDefinitionRef> body = {
        spacer(0.5),
        text(session_trial_result_summary(trial), false, false),
        spacer(1),
        button(localize("TrialEndMenu_Submit"),
                  [callback] {
                      callback(true);
                      return MENU_RESULT_CLOSE;
                  }),
    };
    // Last in every session, below the closing spacer.
    body.push_back(spacer(0.5));
    // Picking this resolves false, which the server session takes as a rerun: nothing is
    // submitted.
    body.push_back(function_entry("DEBUG: Rerun level", [callback] {
        callback(false);
        return MENU_RESULT_CLOSE;
    }));
    std::vector<MenuEntryDefinitionRef> footer = {spacer(1)};
    return std::make_shared<MenuDefinition>(std::move(header), std::move(body), std::move(footer));
}

PromiseRef session_show_trial_result_menu(const engine::RValue& trial, double total_num_levels) {
    // The executor plays the sound, opens the popup and returns. The resolver lives on only inside
    // the menu callback, so the promise stays pending until an entry is picked.
    return Promise::create([trial, total_num_levels](const Resolver& resolve, const Resolver&) {
        const std::string type = session_record_result_type(trial);
        if (type == TRES_SURVIVED) sfx_ui_play(kSoundSurvived);
        else if (type == TRES_PERISHED) sfx_ui_play(kSoundPerished);
        const MenuDefinitionRef menu = _make_session_trial_result_menu(
            trial, total_num_levels, [resolve](bool go_on) { resolve(engine::RValue(go_on)); });
        create_popup_menu(menu, 450);
    });
}

}  // namespace qm
