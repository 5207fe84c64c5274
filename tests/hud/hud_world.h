// The trial HUDs over the human test world: the real host and displays registered, played trials that create
// them, a player's human to read, and recorded drawing for the GUI handlers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../humans/types_world.h"
#include "engine/gfx/asset_manifest.h"
#include "engine/gfx/draw_record.h"
#include "engine/gfx/graphics.h"
#include "humans/human_exchange.h"
#include "humans/obj_human_player.h"
#include "hud/obj_trial_energy_hud.h"
#include "hud/obj_trial_hud.h"
#include "hud/obj_trial_score_hud.h"
#include "hud/obj_trial_time_hud.h"
#include "hud/trial_huds.h"

namespace qm::test::hud {

// A test world with the real trial HUD factories registered, assets loaded and a 1600 by 900 GUI,
// so HUD positions such as the hearts' centre at 800 are fixed. The destructor undoes each of
// these settings.
struct HudWorld : types::TypesWorld {
    // The factory each HUD object type had before register_trial_huds, restored by the destructor.
    std::vector<std::pair<engine::ObjectIndex, engine::ObjectFactory>> saved_huds;

    HudWorld() {
        // The factories are saved before register_trial_huds replaces them.
        for (engine::ObjectIndex o : {engine::obj::obj_trial_hud, engine::obj::obj_trial_time_hud,
                                      engine::obj::obj_trial_energy_hud, engine::obj::obj_trial_score_hud})
            saved_huds.emplace_back(o, engine::object_info(o).factory);
        register_trial_huds();
        std::string error;
        EXPECT_TRUE(engine::assets_load(engine::assets_dir(), error)) << error;
        configs->score_animation_increment = 1;
        engine::display_set_gui_size(1600, 900);
    }
    ~HudWorld() override {
        engine::draw_record_stop();
        engine::display_set_gui_size(-1, -1);
        set_trial_hud_maker({});
        // Clearing the maker and flash hooks leaves no callback pointing into this world after it
        // is gone.
        set_exchange_energy_flash_function({});
        for (auto it = saved_huds.rbegin(); it != saved_huds.rend(); ++it)
            engine::object_set_factory(it->first, it->second);
    }

    // A trial on a level (an open one by default) with the session's total so far.
    std::shared_ptr<obj_trial> trial(bool auto_run = false, double total_before = 0,
                                     std::vector<std::string> rows = std::vector<std::string>(8, std::string(10, ' '))) {
        std::vector<std::string> warnings;
        // The default level is 8 rows of 10 spaces; load warnings are ignored.
        auto level = std::make_shared<const Level>(level_from_lines(rows, std::string("lvl"), warnings));
        // The global Trial is replaced on each call.
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        Trial->initialize(level, 1, auto_run, 1, total_before);
        return Trial;
    }
    // host and the display accessors dereference Trial and its hud. They need a trial that is not
    // auto-run, since an auto-run trial's hud is noone.
    std::shared_ptr<obj_trial_hud> host() const { return engine::instance_get_as<obj_trial_hud>(Trial->hud); }
    std::shared_ptr<obj_trial_time_hud> time_hud() const {
        return engine::instance_get_as<obj_trial_time_hud>(host()->time_hud);
    }
    std::shared_ptr<obj_trial_energy_hud> energy_hud() const {
        return engine::instance_get_as<obj_trial_energy_hud>(host()->energy_hud);
    }
    std::shared_ptr<obj_trial_score_hud> score_hud() const {
        return engine::instance_get_as<obj_trial_score_hud>(host()->score_hud);
    }
    std::shared_ptr<obj_human_player> player(double energy_max, double energy) {
        // The player's energy is set directly after creation, with no easing or flash.
        auto p = make_human<obj_human_player>(160, 160, engine::obj::obj_human_player);
        p->energy_max = energy_max;
        p->energy = energy;
        return p;
    }

    // What one call of a drawing handler drew.
    template <class F>
    static std::vector<engine::DrawRecord> drawn_by(F&& draw) {
        engine::draw_record_start();
        // Taking once right after starting drops anything recorded before, so the result holds
        // only the handler's calls. Recording is stopped again so later drawing is not captured.
        engine::draw_record_take();
        draw();
        std::vector<engine::DrawRecord> out = engine::draw_record_take();
        engine::draw_record_stop();
        return out;
    }
};

}  // namespace qm::test::hud
