/*
 * Checks the entity labels: the coloured form wraps "Kind(id)" in a six-digit upper-case hex
 * colour tag and a closing [/c], and passing false gives the bare "Kind(id)". The kind follows the
 * object's ancestry: Player, Human, Monster, Food, Entity, or UNKNOWN outside the entity family.
 * Ids with no living instance stay UNKNOWN and untagged, and the trial log's labels are the same
 * strings.
 */
#include "creatures/entity_label.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "creature_world.h"
#include "trial/trial_entities.h"
#include "util/instance_helpers.h"

namespace qm {
namespace {

struct EntityLabelTest : test::CreatureWorld {
    // Monster instances made by these tests are created as obj_creature.
    EntityLabelTest() { engine::object_register<obj_creature>(engine::obj::obj_monster); }
};

// The id shows inside the label as its plain decimal text.
std::string id_text(engine::InstanceId id) { return std::to_string(id); }

TEST_F(EntityLabelTest, KindsFollowTheObjectFamilyAndTheColourTagIsSixUpperCaseDigits) {
    // Entities can only be created while a trial exists, so each test makes one first.
    make_trial({"   "}, false);
    // The player and AI humans are plain instances here: the label looks only at the object's ancestry.
    struct Case {
        engine::ObjectIndex object;
        std::string kind;
    };
    for (const Case& k : {Case{engine::obj::obj_human_player, "Player"}, Case{engine::obj::obj_human, "Human"},
                          Case{engine::obj::obj_monster, "Monster"}, Case{engine::obj::obj_food, "Food"},
                          Case{engine::obj::obj_creature, "Entity"}, Case{engine::obj::obj_entity, "Entity"},
                          Case{engine::obj::obj_trial, "UNKNOWN"}}) {
        SCOPED_TRACE(k.kind);
        engine::InstanceId id;
        // Entity-family objects go on the Instances layer; the others, such as the trial, are
        // created at depth 0.
        if (object_is_ancestor_or_child(k.object, {engine::obj::obj_entity})) {
            id = engine::instance_create_layer(96, 32, "Instances", k.object);
        } else {
            id = engine::instance_create_depth(0, 0, 0, k.object);
        }
        const std::string coloured = EID(id);
        const std::regex form("\\[#[0-9A-F]{6}\\]" + k.kind + "\\(" + id_text(id) + "\\)\\[/c\\]");
        EXPECT_TRUE(std::regex_match(coloured, form)) << coloured;
        // A second call gives the same tag, so the colour is fixed per instance rather than drawn
        // anew.
        EXPECT_EQ(EID(id), coloured);  // the colour belongs to the instance
        EXPECT_EQ(EID(id, false), k.kind + "(" + id_text(id) + ")");
    }
}

TEST_F(EntityLabelTest, ThePlayersHumanIsPlayerAndAiHumansAreHumans) {
    // Objects 2 and 23 descend from the human object (0), which descends from the entity family.
    ASSERT_TRUE(engine::object_is_ancestor(engine::obj::obj_human_player, engine::obj::obj_entity));
    make_trial({"   "}, false);
    // Registers the player and AI human objects as creatures so that both can be created here.
    engine::object_register<obj_creature>(engine::obj::obj_human_player);
    engine::object_register<obj_creature>(engine::obj::obj_human_ai);
    const auto player = engine::instance_create_layer(96, 32, "Instances", engine::obj::obj_human_player);
    const auto ai = engine::instance_create_layer(96, 32, "Instances", engine::obj::obj_human_ai);
    EXPECT_THAT(EID(player), testing::MatchesRegex("\\[#[0-9A-F]{6}\\]Player\\([0-9]+\\)\\[/c\\]"));
    EXPECT_EQ(EID(ai, false), "Human(" + id_text(ai) + ")");
}

TEST_F(EntityLabelTest, IdsOfNoLivingInstanceAreUnknownAndUntagged) {
    make_trial({"   "}, false);
    const auto food = engine::instance_create_layer(96, 32, "Instances", engine::obj::obj_food);
    engine::instance_destroy(food);
    // Even the coloured form carries no tag once the instance is destroyed.
    EXPECT_EQ(EID(food), "UNKNOWN(" + id_text(food) + ")");
    EXPECT_EQ(EID(engine::noone), "UNKNOWN(-4)");
    EXPECT_EQ(EID(engine::noone, false), "UNKNOWN(-4)");
}

TEST_F(EntityLabelTest, TheTrialLogNamesEntitiesThroughTheLabels) {
    make_trial({"   "}, false);
    const auto monster = engine::instance_create_layer_as<obj_creature>(96, 32, "Instances", engine::obj::obj_monster);
    // The log label defaults to the coloured form, and false gives the plain one.
    EXPECT_EQ(trial_entity_label(*monster), EID(monster->id()));
    EXPECT_EQ(trial_entity_label(*monster, false), "Monster(" + id_text(monster->id()) + ")");
}

}  // namespace
}  // namespace qm
