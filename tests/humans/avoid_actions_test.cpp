/*
 * Tests the avoidance actions a human holds in memory. Each test drives the action's tick with a
 * seeded generator and checks it against the free target-cell finder. The first test pins the
 * sixty-tick hold on a chosen flee cell. The second pins the end conditions on sight range and
 * destruction, for both monster and human targets. The third pins which fields take part in
 * equality. Every test builds its creatures in the open trial that SetUp makes.
 */
#include "humans/avoid_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions_world.h"
#include "creatures/creature_target_cells.h"
#include "engine/maths.h"

namespace qm {
namespace {

using test::actions::centre;

struct AvoidActions : test::actions::ActionsWorld {
    // Twelve rows of twelve dots make an open level with no rock or hole, so the flee cell depends
    // only on the two positions.
    void SetUp() override { make_trial(std::vector<std::string>(12, "............")); }
};

TEST_F(AvoidActions, ChoosesACellOnItsFirstTickAndKeepsItForSixtyTicks) {
    auto h = human(centre(5), centre(5));
    auto m = monster(centre(7), centre(5));
    auto action = in_front(*h, std::make_shared<HA_AvoidMonster>(m->id()));
    Rng rng(3);

    // Computed before the tick, while the human still stands at centre(5), so it matches the cell
    // the action picks from that spot.
    const TerrainCell* expected_first = creature_find_pathfinding_avoiding_target_cell(*h, m->x, m->y);
    ASSERT_TRUE(action->tick(*h, 100, rng));
    EXPECT_EQ(action->target_cell, expected_first);
    EXPECT_EQ(action->tick_at_last_target_cell_find, 100);
    EXPECT_LT(h->x, centre(5)) << "the human walks away in the same tick";

    // The monster goes round to the other side: the old cell holds through tick 160.
    m->x = centre(3);
    // Tick 161 is the first more than sixty past 100, so every tick from 101 to 160 must keep the
    // same cell pointer even though the threat moved.
    for (double t = 101; t <= 160; ++t) {
        ASSERT_TRUE(action->tick(*h, t, rng));
        ASSERT_EQ(action->target_cell, expected_first) << "tick " << t;
    }
    EXPECT_EQ(action->tick_at_last_target_cell_find, 100);
    // Taken before tick 161 from where the human walked to, with the monster now at centre(3),
    // which is what the new search sees.
    const TerrainCell* expected_second = creature_find_pathfinding_avoiding_target_cell(*h, m->x, m->y);
    ASSERT_TRUE(action->tick(*h, 161, rng));
    EXPECT_EQ(action->tick_at_last_target_cell_find, 161);
    EXPECT_EQ(action->target_cell, expected_second);
    EXPECT_NE(expected_second, expected_first);
    // The seed is unchanged after 62 ticks, so choosing and walking to the cell are deterministic.
    EXPECT_EQ(rng.seed, 3) << "avoidance draws nothing";
}

TEST_F(AvoidActions, EndsWhenTheTargetIsGoneOrOutOfSight) {
    struct Case {
        const char* name;
        double dx;
        bool destroyed;
        bool goes_on;
    };
    // The cases place the sight limit at 300 pixels: equal distance still counts as in sight, 301
    // does not.
    const std::vector<Case> cases = {
        {"exactly at the sight range", 300, false, true},
        {"one pixel farther", 301, false, false},
        {"destroyed", 100, true, false},
    };
    // Every case runs once with a monster target and once with a human target.
    for (bool of_monster : {true, false}) {
        for (const Case& c : cases) {
            auto h = human(centre(1), centre(5));
            std::shared_ptr<obj_creature> target =
                of_monster ? std::shared_ptr<obj_creature>(monster(h->x + c.dx, h->y)) : human(h->x + c.dx, h->y);
            HumanActionPtr action =
                of_monster ? HumanActionPtr(std::make_shared<HA_AvoidMonster>(target->id()))
                           : HumanActionPtr(std::make_shared<HA_AvoidHuman>(target->id()));
            in_front(*h, action);
            // Destroyed after the action already holds the id, so the tick meets an id whose
            // instance no longer exists.
            if (c.destroyed) engine::instance_destroy(*target);
            Rng rng(1);
            EXPECT_EQ(action->tick(*h, 0, rng), c.goes_on) << c.name << (of_monster ? " (monster)" : " (human)");
            engine::instance_destroy(*h);
            // Cleans up only what the case left alive, so the next case starts with no creatures
            // behind.
            if (target->exists()) engine::instance_destroy(*target);
        }
    }
}

TEST_F(AvoidActions, EqualityIgnoresTheChosenCellAndTick) {
    auto m = monster(centre(3), centre(3));
    auto other = monster(centre(6), centre(3));
    HA_AvoidMonster a(m->id());
    HA_AvoidMonster b(m->id());
    // Giving b a cell and tick that a lacks shows that equality does not read either field.
    b.target_cell = &Trial->terrain->cells[2][2];
    b.tick_at_last_target_cell_find = 500;
    EXPECT_TRUE(human_actions_equal(a, b));
    EXPECT_FALSE(human_actions_equal(a, HA_AvoidMonster(other->id())));
    // Same id but a different action type is unequal.
    EXPECT_FALSE(human_actions_equal(a, HA_AvoidHuman(m->id())));
    EXPECT_TRUE(human_actions_equal(HA_AvoidHuman(m->id()), HA_AvoidHuman(m->id())));
    EXPECT_EQ(b.debug_string(false), "Avoid Monster " + trial_entity_label(*m, false));
}

}  // namespace
}  // namespace qm
