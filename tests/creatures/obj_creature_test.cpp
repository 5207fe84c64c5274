#include "creatures/obj_creature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "util/conversions.h"

#include "creature_world.h"
#include "engine/instance_registry.h"

namespace qm {
namespace {

using test::CreatureWorld;
using test::TestHuman;

struct ObjCreatureTest : CreatureWorld {};

TEST_F(ObjCreatureTest, CreateSetsTheCreatureDefaultsAndTheEntityHash) {
    make_trial({"   "}, false);
    auto c = make(engine::obj::obj_creature, 96, 32);
    EXPECT_EQ(c->energy, 5);
    EXPECT_EQ(c->energy_previous, 5);
    EXPECT_NEAR(c->attack_range, 106.5097, 1e-4);
    EXPECT_TRUE(c->image_xscale == 1 || c->image_xscale == -1);
    EXPECT_EQ(c->animated_xscale, c->image_xscale);
    EXPECT_EQ(c->x_on_previous_tick, 96);
    EXPECT_EQ(c->y_on_current_tick, 32);
    EXPECT_EQ(c->id_hash, int_hash(static_cast<double>(c->id())));
    EXPECT_EQ(c->creature_sprites.dead, -1);
    EXPECT_FALSE(c->animation);
    EXPECT_TRUE(c->visible);
    EXPECT_EQ(c->get_variable("energy").to_real(), 5);
}

TEST_F(ObjCreatureTest, CreatingAnEntityWithoutATrialIsRefused) {
    EXPECT_THROW(make(engine::obj::obj_creature, 0, 0), engine::PlatformError);
}

// Energy at or below the tolerance counts as 0: the creature goes at its first tick, its own handler (and the
// child's, registered after it) does not run, and no energy change is announced.
TEST_F(ObjCreatureTest, EnergyAtOrBelowTheToleranceDestroysAtTheNextTickAndDropsTheOtherHandlers) {
    struct Case {
        double energy;
        bool dies;
    };
    for (const Case& k : {Case{0, true}, Case{0.000005, true}, Case{0.00001, true}, Case{-3, true},
                          Case{0.00002, false}, Case{1, false}}) {
        SCOPED_TRACE(k.energy);
        make_trial({"   "}, false);
        auto h = human(96, 32);
        h->_creature_initialize(5, 3);
        int announced = 0;
        h->energy_changed_event.listen([&] { ++announced; });
        h->energy = k.energy;  // lowered during the tick before, as an attack would
        tick();
        EXPECT_EQ(h->exists(), !k.dies);
        EXPECT_EQ(h->own_ticks.size(), k.dies ? 0u : 1u);
        EXPECT_EQ(announced, k.dies ? 0 : 1);
        tick();
        EXPECT_EQ(Trial->ticker.handlers.empty(), k.dies);
        EXPECT_EQ(h->own_ticks.size(), k.dies ? 0u : 2u);
    }
}

TEST_F(ObjCreatureTest, AStartingEnergyOfZeroDiesAtTheFirstTickLeavingAFigureOnlyOutsideAutoRuns) {
    for (const bool auto_run : {false, true}) {
        SCOPED_TRACE(auto_run);
        make_trial({"   "}, auto_run);
        auto h = human(160, 32);
        h->_creature_initialize(5, 0);
        h->creature_sprites.dead = 44;
        h->image_xscale = -1;
        const int figures_before = engine::instance_number(engine::obj::obj_creature_death_animation);
        tick();
        EXPECT_FALSE(h->exists());
        const int figures = engine::instance_number(engine::obj::obj_creature_death_animation) - figures_before;
        EXPECT_EQ(figures, auto_run ? 0 : 1);
        if (!auto_run) {
            auto figure = engine::instance_get(engine::instance_find(engine::obj::obj_creature_death_animation,
                                                                     figures_before));
            ASSERT_TRUE(figure);
            EXPECT_EQ(figure->x, 160);
            EXPECT_EQ(figure->sprite_index, 44);
            EXPECT_EQ(figure->image_xscale, -1);
        }
    }
}

TEST_F(ObjCreatureTest, EnergyChangesAreAnnouncedOncePerTickBeyondTheTolerance) {
    make_trial({"   "}, true);
    auto h = human(96, 32);
    h->_creature_initialize(5, 3);
    int announced = 0;
    h->energy_changed_event.listen([&] { ++announced; });
    tick();
    EXPECT_EQ(announced, 0);  // the starting energy is no change
    h->energy = 3.000005;     // within the tolerance: no announcement, but remembered
    tick();
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(h->energy_previous, 3.000005);
    h->energy = 2;
    h->energy = 1;  // several changes in one tick: announced once
    tick();
    EXPECT_EQ(announced, 1);
    h->energy = 4;
    h->energy = 1;  // changes that cancel out are not announced
    tick();
    EXPECT_EQ(announced, 1);
}

// The attack is made by the child's handler, after the creature's handler counted down: with a period of N
// ticks, an attack at tick t allows the next at t + N and not earlier.
TEST_F(ObjCreatureTest, AttackPeriodAllowsTheNextAttackExactlyNTicksLater) {
    struct Case {
        double frequency;
        std::vector<double> attack_ticks;  // in the first 130 ticks
    };
    const std::vector<Case> cases{
        {1, {0, 60, 120}},
        {2, {0, 30, 60, 90, 120}},
        {0, {0}},  // an infinite period: once, never again
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frequency);
        auto c = test::creature_test_configs();
        c->attack_frequency = k.frequency;
        Configs = c;
        make_trial({"   "}, true);
        auto target = human(160, 32);
        target->_creature_initialize(1000, 1000);
        auto attacker = human(96, 32);
        std::vector<double> attacks;
        attacker->act = [&](TestHuman& self, double tick, Rng& rng) {
            if (self.can_attack_creature()) {
                self.attack_creature(*target, tick, rng);
                attacks.push_back(tick);
            }
        };
        tick(130);
        EXPECT_EQ(attacks, k.attack_ticks);
    }
    // A negative frequency gives a negative period: every tick.
    auto c = test::creature_test_configs();
    c->attack_frequency = -1;
    Configs = c;
    make_trial({"   "}, true);
    auto a = human(96, 32);
    a->attack_creature(*human(160, 32), 0, *Trial->ticker.rng);
    EXPECT_TRUE(a->can_attack_creature());
}

TEST_F(ObjCreatureTest, StartAnimationLungesOnAttacksAndIsSkippedInAutoRuns) {
    make_trial({"   "}, false);
    auto h = human(96, 32);
    std::vector<std::tuple<CreatureAnimation, double, double>> heard;
    h->animation_started_event.listen(
        [&](CreatureAnimation a, double time, double dir) { heard.emplace_back(a, time, dir); });
    h->start_animation(CA_attack, 10, 0);
    h->start_animation(CA_attack, 10, 0);
    EXPECT_EQ(h->attack_animation_offset_x, 60);
    EXPECT_EQ(h->attack_animation_offset_y, 0);
    h->start_animation(CA_attack_missed, 20, 90);  // y grows downward: up is -30
    EXPECT_EQ(h->attack_animation_offset_x, 60);
    EXPECT_EQ(h->attack_animation_offset_y, -30);
    h->start_animation(CA_hurt, 20, 90);
    EXPECT_EQ(h->attack_animation_offset_x, 60);
    EXPECT_EQ(h->attack_animation_offset_y, -30);
    EXPECT_EQ(h->animation, CA_hurt);
    EXPECT_EQ(h->animation_time, 20);
    EXPECT_EQ(h->animation_direction, 90);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3], std::make_tuple(CA_hurt, 20.0, 90.0));

    Trial->is_auto_run = true;
    h->animation_timer = 7;
    h->start_animation(CA_attack, 10, 180);
    EXPECT_EQ(h->animation, CA_hurt);
    EXPECT_EQ(h->animation_timer, 7);
    EXPECT_EQ(h->attack_animation_offset_x, 60);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(ObjCreatureTest, TickPositionsLagTheMovementOfTheChildHandler) {
    make_trial({"   "}, true);
    auto h = human(100, 40);
    h->act = [](TestHuman& self, double, Rng&) { self.x += 3; };
    tick();
    EXPECT_EQ(h->x_on_previous_tick, 100);
    EXPECT_EQ(h->x_on_current_tick, 100);  // recorded before this tick's move
    tick();
    EXPECT_EQ(h->x_on_previous_tick, 100);
    EXPECT_EQ(h->x_on_current_tick, 103);
    EXPECT_EQ(h->x, 106);
}

}  // namespace
}  // namespace qm
