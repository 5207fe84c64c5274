/*
 * Checks what the debug visualiser records in its Draw End event. Each test builds a small trial
 * world through the DebugWorld fixture, turns on a chosen set of debug flags and then calls
 * draw(). draw() captures only the records made by one on_draw_end call, in order, and only()
 * narrows them to a single draw call. The tests cover the grid, the creature paths, the range
 * circles and the text under each entity.
 */
#include "debug/obj_debug_visualizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/creature_pathfinding.h"
#include "creatures/entity_label.h"
#include "debug_world.h"
#include "engine/maths.h"
#include "humans/obj_human_ai.h"
#include "humans/obj_human_player.h"
#include "util/instance_helpers.h"

namespace qm {
namespace {

using engine::DrawRecord;

// The colour expected for grid lines and for the square under each creature.
constexpr int kLightGrey = 0xDDDDDD;

// The visualiser's object is registered before its instance is made, and the instance sits at (0,
// 0) at depth 0.
struct VisualiserTest : test::DebugWorld {
    std::shared_ptr<obj_debug_visualizer> visualiser;
    VisualiserTest() {
        register_obj_debug_visualizer();
        visualiser = engine::instance_create_depth_as<obj_debug_visualizer>(0, 0, 0, engine::obj::obj_debug_visualizer);
    }

    // The first take throws away anything recorded before this call, so the returned list holds
    // only this Draw End's calls.
    std::vector<DrawRecord> draw() {
        engine::draw_record_take();
        visualiser->on_draw_end();
        return engine::draw_record_take();
    }
    // Keeps the matching records in the order they were drawn, so tests can index them by entity.
    static std::vector<DrawRecord> only(const std::vector<DrawRecord>& records, const std::string& call) {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : records)
            if (r.call == call) out.push_back(r);
        return out;
    }
    // The colour a creature's path should have: the hue comes from the instance id, at saturation
    // 180 and value 255.
    static int hue_colour(engine::InstanceId id) {
        return static_cast<int>(engine::make_colour_hsv(get_debug_hue_for_instance(static_cast<double>(id)), 180, 255));
    }
};

// With every flag on, only a live trial decides whether anything at all is drawn.
TEST_F(VisualiserTest, OutsideATrialNothingIsDrawnWhateverTheFlags) {
    set_all_flags(true);
    EXPECT_TRUE(draw().empty());
    make_trial({"    ", "    "}, 1, false);
    make_human<obj_human_ai>(96, 96, engine::obj::obj_human_ai);
    EXPECT_FALSE(draw().empty());
    engine::instance_destroy(*Trial);  // a destroyed trial counts as none
    EXPECT_TRUE(draw().empty());
}

// W + 1 columns and H + 1 rows of lines, the last ones on the far edges, drawn 2 wide at alpha 0.5.
TEST_F(VisualiserTest, TheGridHasALineOnEveryCellEdge) {
    // With only pathfinding on and no creatures, the grid lines are the whole output.
    set_all_flags(false);
    Debugs->show_pathfinding = true;
    // Three rows of four cells give 4 + 1 = 5 column lines and 3 + 1 = 4 row lines, which makes 9
    // records.
    make_trial({"    ", "    ", "    "}, 1, false);
    const auto lines = draw();
    ASSERT_EQ(lines.size(), 5u + 4u);
    for (int k = 0; k < 9; ++k) {
        const DrawRecord& r = lines[k];
        ASSERT_EQ(r.call, "draw_sprite_ext");
        const bool column = k < 5;
        // Lines are 64 apart: k = 2 is the column at x = 128, and k = 6 is the second row line, at
        // y = 64.
        const double at = (column ? k : k - 5) * 64.0;
        EXPECT_DOUBLE_EQ(r.args[2], column ? at : 0) << k;
        EXPECT_DOUBLE_EQ(r.args[3], column ? 0 : at) << k;
        // Column lines span the height, 3 * 64 = 192, and row lines span the width, 4 * 64 = 256.
        EXPECT_DOUBLE_EQ(r.args[4], column ? 3 * 64 : 4 * 64) << k;  // length: the far edge
        EXPECT_DOUBLE_EQ(r.args[5], 2);
        EXPECT_EQ(static_cast<int>(r.args[7]), kLightGrey);
        EXPECT_DOUBLE_EQ(r.args[8], 0.5);
    }
}

// Per creature: its path's segments, each followed by its step label, then the square of its cell; every path in
// the creature's own colour, the first segment from the creature's exact position.
TEST_F(VisualiserTest, PathsRunFromTheCreatureThroughCellCentresWithStepsLeft) {
    set_all_flags(false);
    Debugs->show_pathfinding = true;
    // The grid is seven columns by five rows, with two x cells in column 3.
    make_trial({"       ", "   x   ", "   x   ", "       ", "       "}, 1, false);
    auto a = make_human<obj_human_ai>(90.5, 100, engine::obj::obj_human_ai);
    auto b = make_human<obj_human_ai>(350, 230, engine::obj::obj_human_ai);
    auto still = make_human<obj_human_ai>(400, 40, engine::obj::obj_human_ai);  // no walk: a square only
    creature_approach(*a, Trial->terrain->cell_at(5, 1), 3);
    creature_approach(*b, Trial->terrain->cell_at(1, 3), 3);
    const auto& path_a = creature_path_store().find(a->id())->path;
    const auto& path_b = creature_path_store().find(b->id())->path;
    ASSERT_GE(path_a.size(), 2u);
    ASSERT_GE(path_b.size(), 1u);

    const auto records = draw();
    std::size_t at = 0;
    // Records are expected in creature order, a and then b, with each path directly followed by
    // its square.
    for (const auto& [creature, path] : {std::pair{a, path_a}, std::pair{b, path_b}}) {
        double px = creature->x, py = creature->y;
        for (std::size_t i = 0; i < path.size(); ++i) {
            // A node's point is the centre of its 64-pixel cell: cx = 5 gives 5 * 64 + 32 = 352.
            const double nx = path[i].node->cx * 64 + 32, ny = path[i].node->cy * 64 + 32;
            const DrawRecord& seg = records.at(at++);
            ASSERT_EQ(seg.call, "draw_sprite_ext");
            EXPECT_DOUBLE_EQ(seg.args[2], px);
            EXPECT_DOUBLE_EQ(seg.args[3], py);
            // The segment's length is its straight-line distance, and its width is 5, at full
            // alpha.
            EXPECT_NEAR(seg.args[4], engine::point_distance(px, py, nx, ny), 1e-9);
            EXPECT_DOUBLE_EQ(seg.args[5], 5);
            EXPECT_EQ(static_cast<int>(seg.args[7]), hue_colour(creature->id()));
            EXPECT_DOUBLE_EQ(seg.args[8], 1);
            const DrawRecord& label = records.at(at++);
            EXPECT_EQ(label.call, "scribble_draw");
            // Labels count the steps left. On a three-node path they read 3, 2 and 1, and each
            // sits on its node's centre.
            EXPECT_EQ(label.text, std::to_string(path.size() - i));
            EXPECT_EQ(label.args, (std::vector<double>{nx, ny}));
            // Each following segment starts where the previous one ended, at the last node's
            // centre.
            px = nx;
            py = ny;
        }
        const DrawRecord& square = records.at(at++);
        // The square covers the 64 by 64 cell that contains the creature's current position, not
        // the cell at the path's end.
        const Rect& cell = Trial->terrain->cell_at_room(creature->x, creature->y)->room_rect;
        EXPECT_EQ(square.args, (std::vector<double>{60, 0, cell.x1, cell.y1, 64, 64, 0, kLightGrey, 0.5}));
    }
    EXPECT_NE(hue_colour(a->id()), hue_colour(b->id()));
    const DrawRecord& still_square = records.at(at++);
    // A creature at (400, 40) is in column 6 (400 / 64 = 6.25) of row 0, so its square starts at
    // (384, 0).
    EXPECT_EQ(still_square.args[2], 384);
    EXPECT_EQ(still_square.args[3], 0);  // no segment before it
    EXPECT_EQ(only(records, "scribble_draw").size(), path_a.size() + path_b.size() + 3);  // labels, then 3 texts
}

// Sight and exploration: humans then monsters; attack: every creature (food is none). Rounded, outlined, alpha 1.
TEST_F(VisualiserTest, RangeCirclesFollowTheirFlags) {
    make_trial({"     ", "     "}, 1, false);
    // Positions are rounded for the circles: (100.4, 99.6) is drawn at (100, 100).
    auto human = make_human<obj_human_ai>(100.4, 99.6, engine::obj::obj_human_ai);
    auto monster = spawn<obj_monster>(engine::obj::obj_monster, 200.5, 30);
    // Food gets no circle from any of the three flags, so each case expects exactly two circles.
    spawn<obj_food>(engine::obj::obj_food, 250, 90);
    human->sight_range = 150.6;
    human->exploration_range = 80.2;
    human->attack_range = 20;
    monster->attack_range = 35.5;
    struct Case {
        // A pointer to a DebugSettings member, so each case can switch on exactly one flag.
        bool DebugSettings::*flag;
        int colour;
        std::vector<double> radii;  // human's, then monster's
    };
    // Radii are rounded, 150.6 to 151, 80.2 to 80 and 35.5 to 36. The monster's sight and
    // exploration radii are its own values, because the test sets only its attack range.
    const Case cases[] = {
        {&DebugSettings::show_sight_ranges, 0xDDDDDD, {151, 300}},
        {&DebugSettings::show_exploration_ranges, 0x808080, {80, 192}},
        {&DebugSettings::show_attack_ranges, 0x5555DD, {20, 36}},
    };
    for (const Case& c : cases) {
        set_all_flags(false);
        (*Debugs).*(c.flag) = true;
        const auto circles = only(draw(), "draw_circle_colour");
        ASSERT_EQ(circles.size(), 2u);
        EXPECT_EQ(circles[0].args, (std::vector<double>{100, 100, c.radii[0], double(c.colour), double(c.colour), 1}));
        EXPECT_EQ(circles[1].args, (std::vector<double>{200, 30, c.radii[1], double(c.colour), double(c.colour), 1}));
        EXPECT_DOUBLE_EQ(circles[0].alpha, 1);
    }
}

// The text under each entity, by flags: ids, the player's and the AI humans' actions under their own flags, and
// the energy line of creatures only, on top and 26 pixels up.
TEST_F(VisualiserTest, EntityTextsFollowTheirFlags) {
    make_trial({"      ", "      "}, 1, false);
    auto player = make_human<obj_human_player>(64, 64, engine::obj::obj_human_player);
    auto ai = make_human<obj_human_ai>(160, 70, engine::obj::obj_human_ai);
    auto monster = spawn<obj_monster>(engine::obj::obj_monster, 250, 40);
    auto food = spawn<obj_food>(engine::obj::obj_food, 300.4, 100);
    const HumanActionType* kind = all_human_action_types.at(0);
    // The player remembers two actions, one aimed at the AI human and one aimed at no one. The AI
    // human remembers one action, aimed at the player.
    player->actions_in_memory = {test::core::scripted(kind, ai->id()), test::core::scripted(kind, engine::noone)};
    ai->actions_in_memory = {test::core::scripted(kind, player->id())};
    player->energy = 7.5;
    // Each action line is numbered from 1, as in "1: <debug string>", and ends in a newline.
    const auto line = [](const std::shared_ptr<obj_human>& h, std::size_t j) {
        return std::to_string(j + 1) + ": " + h->actions_in_memory[j]->debug_string(true) + "\n";
    };
    const std::string player_actions = line(player, 0) + line(player, 1);
    const auto id = [](engine::InstanceId i) { return EID(i, true) + "\n"; };

    struct Case {
        const char* name;
        bool DebugSettings::*flag;
        std::vector<std::string> texts;  // player, ai, monster, food
        std::vector<double> shifts;      // how far each text is moved up
    };
    const Case cases[] = {
        {"ids", &DebugSettings::show_ids,
         {id(player->id()), id(ai->id()), id(monster->id()), id(food->id())}, {0, 0, 0, 0}},
        {"player actions", &DebugSettings::show_player_actions, {player_actions, "", "", ""}, {0, 0, 0, 0}},
        {"human actions", &DebugSettings::show_human_actions, {"", line(ai, 0), "", ""}, {0, 0, 0, 0}},
        {"energies", &DebugSettings::show_energies, {"7.50/10\n", "10/10\n", "4/6\n", ""}, {26, 26, 26, 0}},
    };
    const std::vector<std::shared_ptr<engine::Instance>> entities = {player, ai, monster, food};
    for (const Case& c : cases) {
        set_all_flags(false);
        (*Debugs).*(c.flag) = true;
        const auto texts = only(draw(), "scribble_draw");
        ASSERT_EQ(texts.size(), 4u) << c.name;  // empty texts are drawn too
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(texts[k].text, c.texts[k]) << c.name << " " << k;
            // Texts sit at the rounded x and at the rounded y + 5, raised by the shift. The player
            // at (64, 64) with energies on gets (64, 69 - 26 = 43).
            const double x = engine::round(entities[k]->x), y = engine::round(entities[k]->y + 5) - c.shifts[k];
            EXPECT_EQ(texts[k].args, (std::vector<double>{x, y})) << c.name << " " << k;
        }
    }
    // Everything together: the energy line first, then the id, then the actions.
    set_all_flags(true);
    // Turning pathfinding off keeps its step labels and extra texts out of the scribble_draw
    // count.
    Debugs->show_pathfinding = false;
    const auto texts = only(draw(), "scribble_draw");
    ASSERT_EQ(texts.size(), 4u);
    // The player's single text joins the three parts in this order, each ending in its own
    // newline.
    EXPECT_EQ(texts[0].text, "7.50/10\n" + id(player->id()) + player_actions);
}

}  // namespace
}  // namespace qm
