// Sessions played end to end in the test world: level files in a private user area, the game menus registered,
// a loopback research server behind the server client, and helpers that act as the participant.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../startup/startup_test_support.h"
#include "engine/gfx/graphics.h"
#include "engine/http/http_transport.h"
#include "engine/input/input.h"
#include "menu/common_menu_configurations.h"
#include "menu/menu_entry_definition_button.h"
#include "menu/menu_entry_definition_function.h"
#include "menus/game_menu_objects.h"
#include "menus/obj_popup_menu.h"
#include "research_server.h"
#include "session/obj_api.h"
#include "session_world.h"

namespace qm::test {

struct SessionFlow : SessionWorld {
    TempDataDirs dirs;
    ResearchServer research;
    std::shared_ptr<GameConfigurations> config = test_configs(0.05);  // 3 ticks

    SessionFlow() {
        scope.add<obj_api>(engine::obj::obj_api);
        engine::display_set_gui_size(1600, 900);
        if (!CommonMenuController) initialize_common_menu_configurations();
        register_game_menu_objects();
        engine::input_reset();
        engine::input_latch();
        // Every trait offers one value, so the traits menu sets it at once and Play is ready at once.
        config->options_openness = one_option(0.25);
        config->options_conscientiousness = one_option(0.5);
        config->options_extraversion = one_option(0.5);
        config->options_agreeableness = one_option(0.5);
        config->options_neuroticism = one_option(0.75);
        config->game_speed = -1;
        Configs = config;
        create_server_api(research.base(), "name", "secret");
        for (const char* name : {"a", "b", "c", "d", "e"}) dirs.put_user(std::string("levels/") + name + ".txt", "p m\n");
    }
    ~SessionFlow() override {
        API.reset();
        engine::input_reset();
        engine::input_latch();
    }

    static engine::RValue one_option(double value) {
        engine::RValue list = engine::RValue::array();
        list.array_value().push_back(engine::RValue(value));
        return list;
    }

    // One frame with the space key pressed: it presses Play in a traits menu and the button of a result popup.
    static void press_space() {
        engine::input_key_event(engine::vk_space, true);
        engine::input_latch();
        engine::run_frame();
        engine::input_key_event(engine::vk_space, false);
        engine::input_latch();
    }
    static int open_popups() { return engine::instance_number(engine::obj::obj_popup_menu); }
    static int open_traits_menus() { return engine::instance_number(engine::obj::obj_personality_traits_menu); }

    // The answers to the next result popups (true: the button, false: the rerun entry); true once it is empty.
    std::deque<bool> answers;
    int popups_answered = 0;

    // Plays on as the participant, pressing Play in every traits menu and answering every result popup, until
    // `done` holds; false when it does not in time.
    bool play_until(const std::function<bool()>& done, int limit = 2000) {
        for (int k = 0; k < limit; ++k) {
            if (done()) return true;
            if (open_traits_menus() > 0) {
                press_space();
            } else if (auto popup = newest_result_popup()) {
                const bool answer = answers.empty() || answers.front();
                if (!answers.empty()) answers.pop_front();
                ++popups_answered;
                pick(*popup, answer);
                engine::run_frame();
            } else {
                engine::http_wait(2);
                engine::run_frame();
            }
        }
        return done();
    }

    // The popup whose last body entry is the rerun entry, when one is open and not closing.
    static std::shared_ptr<obj_popup_menu> newest_result_popup() {
        std::shared_ptr<obj_popup_menu> found;
        for (int i = 0; i < open_popups(); ++i) {
            auto popup = engine::instance_get_as<obj_popup_menu>(engine::instance_find(engine::obj::obj_popup_menu, i));
            if (popup && !popup->closing && popup->menu_definition && popup->menu_definition->body_entries.size() == 6)
                found = popup;
        }
        return found;
    }
    static void pick(obj_popup_menu& popup, bool answer);

    // The total each started trial was handed (as its HUD shows it), noted by finish.
    std::vector<double> totals_seen;

    // Plays on until the session's promise settles.
    bool finish(const PromiseRef& session) {
        std::shared_ptr<obj_trial> noted;
        return play_until([&] {
            if (trial_exists() && Trial != noted && Trial->state >= TS_RUNNING) {
                noted = Trial;
                totals_seen.push_back(Trial->total_score_before_this_trial);
            }
            return session->state() != PromiseState::pending;
        });
    }

    std::vector<std::string> posted_levels() {
        std::vector<std::string> names;
        for (const engine::RValue& record : research.posted_records())
            names.push_back(record.struct_value().get("level_info").struct_value().get("filename").to_string());
        return names;
    }
};

// Picks an entry of a result popup as a click would: its callback runs and the popup starts closing.
inline void SessionFlow::pick(obj_popup_menu& popup, bool answer) {
    const auto& body = popup.menu_definition->body_entries;
    if (answer) {
        dynamic_cast<_MenuEntryDefinitionButton&>(*body[3]).callback();
    } else {
        dynamic_cast<_MenuEntryDefinitionFunction&>(*body[5]).callback();
    }
    popup.closing = true;
}

}  // namespace qm::test
