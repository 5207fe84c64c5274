/*
 * Checks obj_monster on small grid levels: the values creation takes from the configs, the report
 * of bad fight weights, sighting and chasing a human, attack timing, losing prey and exploring,
 * guarding a cell around food, sand speed, and how candidate cells are chosen around food and
 * within the exploration disc. The fixture turns cell coordinates into pixel centres and reaches
 * the trial's shared Rng. Several tests compare its seed before and after a call to count how many
 * draws the monster made.
 */
#include "creatures/obj_monster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "creature_world.h"
#include "engine/instance_registry.h"

namespace qm {
namespace {

using test::TestHuman;

struct MonsterTest : test::CreatureWorld {
    // A level of `width` by `height` cells of one kind.
    static std::vector<std::string> rows(int width, int height, char cell = ' ') {
        return std::vector<std::string>(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), cell));
    }
    // Cells are 64 pixels wide, so cell 1 has its centre at 1 * 64 + 32 = 96.
    static double centre(int c) { return c * 64 + 32; }
    std::shared_ptr<obj_monster> monster(int cx, int cy) {
        return make<obj_monster>(engine::obj::obj_monster, centre(cx), centre(cy));
    }
    // A human re-initialised with 100, 100 before any tick, used wherever it is chased or attacked
    // over many ticks.
    std::shared_ptr<TestHuman> sturdy_human(double x, double y) {
        auto h = human(x, y);
        h->_creature_initialize(100, 100);
        return h;
    }
    // The same generator the ticker hands to every handler, so draws made by the monster show up
    // in its seed.
    Rng& rng() { return *Trial->ticker.rng; }
    std::pair<int, int> cell_of(const TerrainCell* c) { return {c->cx, c->cy}; }
};

TEST_F(MonsterTest, CreateConfiguresTheCreatureFromTheMonsterKeys) {
    make_trial(rows(5, 3), true);
    auto m = monster(1, 1);
    EXPECT_EQ(m->energy_max, 6);
    EXPECT_EQ(m->energy, 4);
    EXPECT_EQ(m->energy_previous, 4);
    EXPECT_TRUE(m->draw_outline);
    EXPECT_EQ(m->creature_sprites.walk, 61);
    EXPECT_EQ(m->creature_sprites.attack, 58);
    EXPECT_EQ(m->creature_sprites.dead, 44);
    EXPECT_EQ(m->movement_speed, 4);
    EXPECT_EQ(m->exploration_movement_speed, 2);
    EXPECT_EQ(m->sight_range, 300);
    EXPECT_EQ(m->first_attack_damage, 2);
    EXPECT_EQ(m->attacker_energy_gain, 0.5);
    ASSERT_EQ(m->fight_action_sampler.get_elements().size(), 3u);
    EXPECT_EQ(m->fight_action_sampler.get_elements()[2].value, FO_flee);
    EXPECT_EQ(m->target_creature, engine::noone);
    // Creation registers two tick handlers, and their order matters: see the energy test at the
    // end.
    EXPECT_EQ(Trial->ticker.handlers.size(), 2u);  // the creature's, then the monster's
    // The default test configs have positive fight weights, so nothing is reported.
    EXPECT_EQ(capture.count(StartupReportCapture::Line::Level::Error), 0u);
}

// With all three weights zero, each monster reports the error once, so two monsters give two
// errors.
TEST_F(MonsterTest, FightWeightsWithoutATotalAreReportedForEachMonster) {
    auto c = test::creature_test_configs();
    c->monster_fight_hit_weight = 0;
    c->monster_fight_miss_weight = 0;
    c->monster_fight_flee_weight = 0;
    // Configs must be replaced before make_trial so the monsters created in it read the zero
    // weights.
    Configs = c;
    make_trial(rows(5, 3), true);
    monster(1, 1);
    monster(2, 1);
    EXPECT_EQ(capture.count(StartupReportCapture::Line::Level::Error), 2u);
    EXPECT_TRUE(capture.has(StartupReportCapture::Line::Level::Error,
                            "The total weight of fight actions (hit, miss, flee) is zero or negative!"));
}

TEST_F(MonsterTest, AHumanIsSightedOnlyStrictlyWithinTheSightRangeAndChasedFromTheNextTick) {
    struct Case {
        double distance;
        bool sighted;
    };
    // A human at exactly 300 is not sighted, nor is one slightly beyond it. One at 299.999 is
    // sighted.
    for (const Case& k : {Case{300, false}, Case{300.000005, false}, Case{299.999, true}, Case{200, true}}) {
        SCOPED_TRACE(k.distance);
        make_trial(rows(20, 3), true);
        auto m = monster(1, 1);
        auto h = sturdy_human(centre(1) + k.distance, centre(1));
        tick();
        EXPECT_EQ(m->target_creature, k.sighted ? h->id() : engine::noone);
        EXPECT_EQ(m->x, centre(1));  // the first sighting does not move it
        if (!k.sighted) continue;
        tick();
        // The second tick moves it 4 pixels, its movement speed, from 96 to 100 along the row.
        EXPECT_EQ(m->x, centre(1) + 4);  // toward the cell beside the human at the hunting speed
        EXPECT_EQ(m->y, centre(1));
    }
}

TEST_F(MonsterTest, AReadyMonsterAttacksInRangeOnTheTickItMovesAndThenOnlyEveryPeriod) {
    make_trial(rows(8, 3), true);
    auto m = monster(1, 1);
    // The human stands in the next cell, 64 pixels away, already in attack range when the first
    // tick starts.
    auto h = sturdy_human(centre(2), centre(1));
    std::vector<double> attacked_at;
    h->got_attacked_event.listen([&](engine::InstanceId by, FightOutcome, double tick, Rng&) {
        EXPECT_EQ(by, m->id());
        attacked_at.push_back(tick);
    });
    tick(130);
    // Over 130 ticks the attacks fall on ticks 1, 61 and 121, so the period here is 60 ticks.
    EXPECT_EQ(attacked_at, (std::vector<double>{1, 61, 121}));
    EXPECT_EQ(m->target_creature, h->id());  // whatever the outcomes, the prey stays the target
}

TEST_F(MonsterTest, APreyThatLeavesSightMakesTheMonsterStandOneTickThenExplore) {
    make_trial(rows(20, 3), true);
    auto m = monster(1, 1);
    auto h = sturdy_human(centre(5), centre(1));
    // The first tick sights the human and the second moves toward it.
    tick(2);
    const double x_after_chase = m->x;
    EXPECT_GT(x_after_chase, centre(1));
    h->x = 1200;  // far out of sight
    tick();
    EXPECT_EQ(m->target_creature, engine::noone);
    // On the tick the prey is lost, the target is cleared and the monster does not move. The
    // exploration timer is still 0.
    EXPECT_EQ(m->x, x_after_chase);
    EXPECT_EQ(m->exploration_timer, 0);
    tick();
    EXPECT_GE(m->exploration_timer, 120);  // no food on the level: it explores
    EXPECT_LE(m->exploration_timer, 240);
    ASSERT_NE(m->target_explore_cell, nullptr);
}

// The timer and the cell pick come from the shared Rng, so replaying a generator from the same
// seed predicts both the value and the number of draws.
TEST_F(MonsterTest, AGuardedCellIsKeptForTheDrawnTimerPlusOneTicks) {
    make_trial(rows(12, 5), true);
    auto food = make<obj_entity>(engine::obj::obj_food, centre(6), centre(2));
    auto m = monster(5, 2);
    const double seed = rng().seed;
    tick();
    EXPECT_EQ(m->target_food, food->id());
    const double drawn = m->target_food_cell_timer;
    // Replayed from the seed before the tick, the first draw is the timer from 120 to 240.
    Rng expected(seed);
    EXPECT_EQ(drawn, expected.rng_irandom_range(120, 240));
    ASSERT_NE(m->target_cell_around_food, nullptr);
    const auto [cx, cy] = cell_of(m->target_cell_around_food);
    EXPECT_LE(std::abs(cx - 6), 3);
    EXPECT_LE(std::abs(cy - 2), 3);
    expected.rng_irandom(0);  // the pick's draw
    // Equal seeds after the timer draw and one pick draw mean the first tick made exactly those
    // two draws.
    EXPECT_EQ(rng().seed, expected.seed);
    // The drawn value T counts down to 0 over T ticks without a draw; the next tick draws again.
    for (int k = 1; k <= static_cast<int>(drawn); ++k) tick();
    EXPECT_EQ(m->target_food_cell_timer, 0);
    // While the timer runs down no draw is made, so the seed is unchanged after T more ticks.
    EXPECT_EQ(rng().seed, expected.seed);
    tick();
    EXPECT_NE(rng().seed, expected.seed);
    EXPECT_GE(m->target_food_cell_timer, 120);
}

TEST_F(MonsterTest, AfterItsFoodIsEatenTheMonsterKeepsItsOldCellUntilTheTimerRunsOut) {
    make_trial(rows(20, 5), true);
    // The near food is one cell from the monster and the far food fifteen cells away, so the near
    // one is chosen first.
    auto near_food = make<obj_entity>(engine::obj::obj_food, centre(3), centre(2));
    auto far_food = make<obj_entity>(engine::obj::obj_food, centre(17), centre(2));
    auto m = monster(2, 2);
    tick();
    EXPECT_EQ(m->target_food, near_food->id());
    const TerrainCell* old_cell = m->target_cell_around_food;
    engine::instance_destroy(*near_food);
    tick();
    EXPECT_EQ(m->target_food, far_food->id());
    // The target food changes on the next tick, but the guarded cell stays until its timer runs
    // out.
    EXPECT_EQ(m->target_cell_around_food, old_cell);
    tick(static_cast<int>(m->target_food_cell_timer) + 1);
    const auto [cx, cy] = cell_of(m->target_cell_around_food);
    // Cells around food at column 17 lie within 3 columns of it, so 14 or more.
    EXPECT_GE(cx, 14);  // now a cell around the remaining food
    (void)cy;
}

TEST_F(MonsterTest, SandHalvesTheSpeedInEveryBehaviour) {
    // A sand corridor (row 1) between holes: every candidate cell lies on it.
    const std::vector<std::string> corridor{"xxxxxxxxxxxxxxxx", "ssssssssssssssss", "xxxxxxxxxxxxxxxx"};
    {
        SCOPED_TRACE("hunting");
        make_trial(corridor, true);
        auto m = monster(2, 1);
        sturdy_human(centre(6), centre(1));
        tick(2);
        // Two ticks: the first sights, the second moves 2 pixels, half the hunting speed of 4.
        EXPECT_EQ(m->x, centre(2) + 2);
    }
    {
        SCOPED_TRACE("guarding");
        make_trial(corridor, true);
        make<obj_entity>(engine::obj::obj_food, centre(11), centre(1));  // its block starts at column 8
        auto m = monster(2, 1);
        tick();
        // The first tick already moves it 1 pixel toward the block around the food.
        EXPECT_EQ(m->x, centre(2) + 1);
    }
    {
        SCOPED_TRACE("exploring");
        bool moved = false;
        // Seeds whose drawn cell is the monster's own cell give no movement and are skipped. Any
        // other seed must move it 1 pixel, half the exploration speed of 2.
        for (double seed = 1; seed < 40 && !moved; ++seed) {
            make_trial(corridor, true, seed);
            auto m = monster(5, 1);
            tick();
            if (m->target_explore_cell == Trial->terrain->cell_at_room(centre(5), centre(1))) continue;
            EXPECT_EQ(std::abs(m->x - centre(5)), 1);
            moved = true;
        }
        EXPECT_TRUE(moved);
    }
}

TEST_F(MonsterTest, FoodInACornerHasTheBlockCutAtTheEdges) {
    make_trial(rows(10, 10), true);
    auto food = make<obj_entity>(engine::obj::obj_food, centre(0), centre(0));
    auto m = monster(5, 5);
    std::set<std::pair<int, int>> seen;
    // The block reaches 3 cells each way from (0, 0), and everything left of or above 0 is cut,
    // leaving 0 to 3 in both axes: 4 by 4 = 16 cells. 400 draws are enough to see each of them.
    for (int i = 0; i < 400; ++i) seen.insert(cell_of(m->find_pathfinding_target_around_food(*food, rng())));
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(*seen.begin(), std::make_pair(0, 0));
    EXPECT_EQ(*seen.rbegin(), std::make_pair(3, 3));
}

TEST_F(MonsterTest, CandidatesAreTakenColumnByColumn) {
    // Only (2,5), (2,6), (3,5), (3,6) can be walked on.
    std::vector<std::string> level = rows(6, 9, 'x');
    // Rows are indexed by y first, so level[5][2] is the cell at x 2, y 5.
    level[5][2] = level[6][2] = level[5][3] = level[6][3] = ' ';
    make_trial(level, true);
    auto food = make<obj_entity>(engine::obj::obj_food, centre(2), centre(5));
    auto m = monster(3, 6);
    const std::vector<std::pair<int, int>> order{{2, 5}, {2, 6}, {3, 5}, {3, 6}};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        // A generator whose next draw from 0 to 3 is `index`.
        double seed = 0;
        while (Rng(seed).rng_irandom_range(0, 3) != index) seed += 1;
        Rng r(seed);
        EXPECT_EQ(cell_of(m->find_pathfinding_target_around_food(*food, r)), order[index]);
    }
    // The exploration disc over the same cells, in the same order.
    m->exploration_range = 128;
    double seed = 0;
    while (Rng(seed).rng_irandom_range(0, 3) != 1) seed += 1;
    Rng r(seed);
    EXPECT_EQ(cell_of(m->find_exploring_pathfinding_target(r)), std::make_pair(2, 6));
}

TEST_F(MonsterTest, ExplorationRangeIsCountedInWholeCellsOverADisc) {
    make_trial(rows(12, 12), true);
    auto m = monster(5, 5);
    struct Case {
        double range;
        std::size_t cells;
    };
    // r = floor(range / 64): 0 leaves the own cell; 1 a plus; 2 the 13 cells within distance 2.
    for (const Case& k : {Case{63, 1}, Case{64, 5}, Case{140, 13}}) {
        SCOPED_TRACE(k.range);
        m->exploration_range = k.range;
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < 600; ++i) seen.insert(cell_of(m->find_exploring_pathfinding_target(rng())));
        EXPECT_EQ(seen.size(), k.cells);
    }
    // No cell within a negative range or one that is not a number: nothing is drawn.
    for (const double range : {-64.0, std::nan("")}) {
        m->exploration_range = range;
        const double seed = rng().seed;
        EXPECT_EQ(m->find_exploring_pathfinding_target(rng()), nullptr);
        EXPECT_EQ(rng().seed, seed);
    }
    // No walkable cell in the disc: nothing is drawn.
    make_trial(rows(5, 5, 'x'), true);
    auto stuck = monster(2, 2);
    const double seed = rng().seed;
    EXPECT_EQ(stuck->find_exploring_pathfinding_target(rng()), nullptr);
    EXPECT_EQ(rng().seed, seed);
}

TEST_F(MonsterTest, AMonsterWithoutEnergyLeavesBeforeItsOwnHandlerRuns) {
    make_trial(rows(8, 3), true);
    auto m = monster(1, 1);
    sturdy_human(centre(3), centre(1));
    m->energy = 0;
    const double seed = rng().seed;
    // With energy 0, the creature's handler, which runs first, removes the monster. The monster's
    // own handler then neither sights the human nor draws from the Rng.
    tick();
    EXPECT_FALSE(m->exists());
    EXPECT_EQ(m->target_creature, engine::noone);  // its handler never ran
    EXPECT_EQ(rng().seed, seed);
}

}  // namespace
}  // namespace qm
