// A trial room for the world presentation tests: the trial room's layers (with "Instances" at depth 100 and
// "InstancesAbove" at 0), the presentation objects registered, a stand-in creature with a shadow radius and
// attack offsets, and a trial on a level given as rows (" " empty, "r" rock, "s" sand with foliage, "x" hole).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../trial/trial_test_support.h"
#include "engine/instance_registry.h"
#include "engine/object_table.h"
#include "engine/room.h"
#include "engine/rvalue.h"
#include "presentation/obj_foliage.h"
#include "presentation/world_presentation_objects.h"
#include "startup/game_configurations.h"
#include "trial/obj_trial.h"
#include "world/level.h"
#include "world/level_cell_type.h"

namespace qm::test {

// A creature as the presentation sees it: a position, a shadow radius and the offsets of its lunge.
class ShadowCaster : public engine::Instance {
public:
    // Public fields the tests set directly; 32 is the radius a caster has when a test leaves it
    // alone.
    double shadow_radius = 32;
    double attack_animation_offset_x = 0;
    double attack_animation_offset_y = 0;

protected:
    // Answers the three names with the current member values and returns false for any other name,
    // leaving out untouched.
    bool read_field(std::string_view name, engine::RValue& out) const override {
        if (name == "shadow_radius") out = shadow_radius;
        else if (name == "attack_animation_offset_x") out = attack_animation_offset_x;
        else if (name == "attack_animation_offset_y") out = attack_animation_offset_y;
        else return false;
        return true;
    }
};

// Builds a 1280 x 1280 room with five named layers; only Background gets a layer background, which
// the camera test looks up by the layer name and tints.
inline engine::RoomDefinition presentation_room(std::string name) {
    engine::RoomDefinition def;
    def.name = std::move(name);
    def.width = 1280;
    def.height = 1280;
    const std::pair<const char*, double> layers[] = {
        {"EntityHighlights", -200}, {"InstancesAbove", 0}, {"Instances", 100}, {"Shadows", 200}, {"Background", 300}};
    for (const auto& [layer_name, depth] : layers) {
        engine::Layer l;
        l.name = layer_name;
        l.depth = depth;
        if (std::string(layer_name) == "Background") l.backgrounds.push_back(engine::LayerBackground{});
        def.layers.push_back(l);
    }
    return def;
}

// Sets up object registrations and the trial room for each test; the destructor clears the global
// Trial before putting the saved Configs back.
struct PresentationWorld : ::testing::Test {
    // Declared before saved_configs, so it is initialised first, and both are ready before the
    // constructor body runs.
    ObjectScope scope{{engine::obj::obj_entity, engine::obj::obj_human_player}};
    // Holds the global Configs as it was before the constructor replaced it, so the destructor can
    // restore it.
    std::shared_ptr<const GameConfigurations> saved_configs = Configs;

    PresentationWorld() {
        namespace o = engine::obj;
        // The three creature-like objects get ShadowCaster and the rest get Thing, all before the
        // register_ calls below run.
        scope.add<obj_trial>(o::obj_trial);
        scope.add<ShadowCaster>(o::obj_creature);
        scope.add<ShadowCaster>(o::obj_monster);
        scope.add<ShadowCaster>(o::obj_food);
        for (const engine::ObjectIndex object :
             {o::obj_camera, o::obj_entity_manager, o::obj_entity_shadow_renderer, o::obj_obstacles_renderer,
              o::obj_obstacles_renderer_layer, o::obj_cursor, o::obj_player_highlight, o::obj_player_crosshair,
              o::obj_creature_death_animation, o::obj_fx_attack_hit_effect, o::obj_fx_heart_transfer, o::obj_rock,
              o::obj_foliage})
            scope.add<Thing>(object);
        register_rock_and_foliage_objects();
        register_world_presentation_objects();
        register_obj_trial();
        initialize_level_cell_types();
        // Both rooms come from presentation_room, so rm_init has the same layers; the camera test
        // enters it to check that its background is not tinted.
        engine::rooms_set({presentation_room("rm_init"), presentation_room("rm_trial")});
        engine::room_enter(engine::room_trial);
        // A fresh configuration with trial_time 100; tests that change settings copy this one and
        // assign the copy.
        auto configs = std::make_shared<GameConfigurations>();
        configs->trial_time = 100;
        Configs = configs;
    }
    ~PresentationWorld() override {
        Trial = nullptr;
        Configs = saved_configs;
    }

    // Destroys any obj_trial left from an earlier call first. Each row is one level row, so {"
    // "} is one row of three empty cells; level_from_lines names it "lvl" and its warnings are
    // dropped. The trial goes into the global Trial as well as being returned.
    std::shared_ptr<obj_trial> make_trial(std::vector<std::string> rows, bool auto_run) {
        engine::instance_destroy(engine::obj::obj_trial);
        std::vector<std::string> warnings;
        auto level = std::make_shared<const Level>(level_from_lines(rows, std::string("lvl"), warnings));
        Trial = engine::instance_create_depth_as<obj_trial>(0, 0, 0, engine::obj::obj_trial);
        // Only auto_run varies between calls; the other arguments are fixed.
        Trial->initialize(level, 1, auto_run, 1, 0);
        return Trial;
    }

    // Keeps only the instances of object whose dynamic type is T, so the result can be shorter
    // than instances_of.
    template <class T>
    std::vector<std::shared_ptr<T>> all_of(engine::ObjectIndex object) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& inst : engine::instances_of(object))
            if (auto t = std::dynamic_pointer_cast<T>(inst)) out.push_back(t);
        return out;
    }
};

}  // namespace qm::test
