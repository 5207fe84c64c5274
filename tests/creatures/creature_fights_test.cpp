/*
 * Tests how one creature attacking another picks hit, miss or flight from its weighted sampler
 * with a single draw of the ticker's generator. It then checks the first-attack or normal damage,
 * the attacker's heal, kill rewards, the recorded attack time and the restarted cooldown. The
 * FightTest fixture builds a trial world, reads the fight log back, and searches for seeds that
 * steer that one outcome draw. Played trials log, animate and spawn hit effects, while auto-run
 * trials change only energies, records and cooldowns. Further cases pin the fight window that
 * separates a counter from a new fight, and the attacker-only attack range.
 */
#include "creatures/creature_fights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creature_world.h"
#include "presentation/fx_attack_hit_effect.h"
#include "startup/program_parameters.h"

namespace qm {
namespace {

using test::CreatureWorld;
using Level = StartupReportCapture::Line::Level;

// Plain creatures stand in for monsters here: the fights, not the monsters' behaviour, are under test.
struct FightTest : CreatureWorld {
    // Registering the plain creature under the monster object index lets make() with obj_monster
    // build a creature, so kills by or of a monster can be rewarded and checked.
    FightTest() { engine::object_register<obj_creature>(engine::obj::obj_monster); }

    // Keeps only info lines stamped with a tick, dropping the trial header lines, and cuts
    // everything up to and including the five-character "[/c] " marker so tests match the fight
    // text alone.
    std::vector<std::string> fight_lines() const {
        std::vector<std::string> out;
        for (const auto& line : capture.lines)
            if (line.level == Level::Info && line.text.find("TICK#") != std::string::npos &&
                line.text.find("Trial ") == std::string::npos && line.text.find("Seed: ") == std::string::npos &&
                line.text.find("Level: ") == std::string::npos)
                out.push_back(line.text.substr(line.text.find("[/c] ") + 5));
        return out;
    }

    // Clearing first makes these three weights the only entries, so a zero weight removes that
    // outcome; with 1, 0, 0 every attack hits.
    static void set_weights(obj_creature& c, double hit, double miss, double flee) {
        c.fight_action_sampler.clear();
        c.fight_action_sampler.add(FO_hit, hit);
        c.fight_action_sampler.add(FO_miss, miss);
        c.fight_action_sampler.add(FO_flee, flee);
    }

    // A seed whose next draw of rng_random(3) falls in [k, k + 1): the draw that picks outcome k of three
    // equal weights.
    static double seed_drawing(int k) {
        // Probes seeds 0, 1, 2 and on, returning the first that fits; the 0.01 margin keeps the
        // draw away from the edges k and k + 1, so the chosen outcome never hinges on how the
        // sampler treats a boundary. The loop has no upper bound.
        for (double s = 0;; ++s) {
            Rng probe(s);
            const double r = probe.rng_random(3);
            if (r > k + 0.01 && r < k + 0.99) return s;
        }
    }
};

// b starts at 5 energy, so the first case's hit leaves it at 4 and the later miss and flight keep
// it there. The tick advances by one per case, so each record is checked against its own tick.
TEST_F(FightTest, InjectedDrawsGiveHitMissAndFlightWithOneDrawEach) {
    make_trial({"   "}, false);
    auto a = human(96, 32);
    auto b = human(160, 32);
    a->_creature_initialize(10, 5);
    b->_creature_initialize(10, 5);
    set_weights(*a, 1, 1, 1);
    struct Case {
        int draw;
        FightOutcome outcome;
        double target_energy;
        std::optional<CreatureAnimation> attacker_animation, target_animation;
        std::string line_end;
    };
    const std::vector<Case> cases{
        {0, FO_hit, 4, CA_attack, CA_hurt, " for 1 damage and healed 1 (first attacker's benefit)."},
        {1, FO_miss, 4, CA_attack_missed, CA_duck, " but missed."},
        {2, FO_flee, 4, std::nullopt, std::nullopt, "."},
    };
    double tick = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.draw);
        a->animation.reset();
        b->animation.reset();
        const double seed = seed_drawing(k.draw);
        Trial->ticker.rng->seed = seed;
        // Replaying the same seed with one draw of any range gives the seed the ticker must hold
        // if the attack drew exactly once.
        Rng after(seed);
        after.rng_random(1);
        const std::size_t lines_before = fight_lines().size();
        EXPECT_EQ(a->attack_creature(*b, tick, *Trial->ticker.rng), k.outcome);
        EXPECT_EQ(Trial->ticker.rng->seed, after.seed);  // exactly one draw
        EXPECT_EQ(b->energy, k.target_energy);
        EXPECT_EQ(a->animation, k.attacker_animation);
        EXPECT_EQ(b->animation, k.target_animation);
        const auto lines = fight_lines();
        ASSERT_EQ(lines.size(), lines_before + 1);
        const std::string& line = lines.back();
        EXPECT_EQ(line.substr(line.size() - k.line_end.size()), k.line_end) << line;
        // Every outcome is recorded and restarts the cooldown.
        EXPECT_EQ(a->attack_times_per_creature.at(b->id()), tick);
        EXPECT_EQ(a->attack_cooldown_timer, 60);
        tick += 1;
    }
}

// Both start full at 10 with only a hit weight. a opens at tick 100 for 3 (b 10 → 7), and its heal
// of 3 is clamped at 10. b answers within the window, so it deals the normal 1 (a 10 → 9) and
// heals only 1.
TEST_F(FightTest, TheOpenerGetsTheBenefitAndACounterWithinTheWindowDoesNot) {
    make_trial({"   "}, false);
    auto a = human(96, 32);
    auto b = human(160, 32);
    for (auto* c : {a.get(), b.get()}) {
        c->_creature_initialize(10, 10);
        set_weights(*c, 1, 0, 0);
        c->first_attack_damage = 3;
        c->normal_attack_damage = 1;
    }
    Rng& rng = *Trial->ticker.rng;
    a->attack_creature(*b, 100, rng);
    EXPECT_EQ(b->energy, 7);
    b->attack_creature(*a, 130, rng);  // a counter 30 ticks later: the same fight
    EXPECT_EQ(a->energy, 9);
    EXPECT_EQ(b->energy, 8);  // 7 + 1 healed
    const auto lines = fight_lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" hit "), std::string::npos);
    EXPECT_NE(lines[0].find(" for 3 damage and healed 3 (first attacker's benefit)."), std::string::npos);
    EXPECT_NE(lines[1].find(" for 1 damage and healed 1."), std::string::npos);
    // The latest attack between the two, whoever made it, from either side.
    EXPECT_EQ(creatures_get_last_attack_time(*a, *b), 130);
    EXPECT_EQ(creatures_get_last_attack_time(*b, *a), 130);
}

// The first attack at tick 10 opens a fight for 3 damage. A second attack 60, 120 or even
// 120.000005 ticks later still belongs to that fight and deals 1, while a gap of 121 opens a new
// fight and deals 3 again. b's 100 energy keeps it alive through both blows.
TEST_F(FightTest, AnAttackOpensANewFightOnlyMoreThanTheWindowAfterTheLatestOne) {
    struct Case {
        double gap;
        double damage;
    };
    for (const Case& k : {Case{60, 1}, Case{120, 1}, Case{120.000005, 1}, Case{121, 3}}) {
        SCOPED_TRACE(k.gap);
        // A fresh trial per gap keeps any record from an earlier case from carrying over.
        make_trial({"   "}, true);
        auto a = human(96, 32);
        auto b = human(160, 32);
        b->_creature_initialize(100, 100);
        set_weights(*a, 1, 0, 0);
        a->first_attack_damage = 3;
        a->normal_attack_damage = 1;
        // Before any attack the pair has no recorded time, so the lookup yields an empty value.
        EXPECT_FALSE(creatures_get_last_attack_time(*a, *b));
        a->attack_creature(*b, 10, *Trial->ticker.rng);
        const double before = b->energy;
        a->attack_creature(*b, 10 + k.gap, *Trial->ticker.rng);
        EXPECT_EQ(before - b->energy, k.damage);
    }
}

// a is already at its maximum of 5, so the opening hit of 2 with gain 0.5 heals 1 that the clamp
// discards, yet the line reports 1. The second attack at tick 1 falls within the window: normal
// damage 1 times 0.25 gives 0.25, printed unrounded.
TEST_F(FightTest, TheHitLineGivesTheGainBeforeClamping) {
    make_trial({"   "}, false);
    auto a = human(96, 32);
    auto b = human(160, 32);
    a->_creature_initialize(5, 5);
    set_weights(*a, 1, 0, 0);
    a->first_attack_damage = 2;
    a->attacker_energy_gain = 0.5;
    a->attack_creature(*b, 0, *Trial->ticker.rng);
    EXPECT_EQ(a->energy, 5);
    ASSERT_EQ(fight_lines().size(), 1u);
    EXPECT_NE(fight_lines()[0].find(" for 2 damage and healed 1 "), std::string::npos) << fight_lines()[0];
    a->attacker_energy_gain = 0.25;
    a->normal_attack_damage = 1;
    a->attack_creature(*b, 1, *Trial->ticker.rng);
    EXPECT_NE(fight_lines()[1].find(" for 1 damage and healed 0.25."), std::string::npos) << fight_lines()[1];
}

// Only a human is rewarded for a kill, by the kind of its victim, clamped at its maximum; the kill is the blow
// that takes the target from above 0 to 0 or less, so it is paid once.
TEST_F(FightTest, KillsAreRewardedOnceByTheKindsOfAttackerAndVictim) {
    // Every attacker has a maximum of 10 and every victim starts at 1, and the hit heals 1 before
    // any reward. A monster killing a human gives 3 + 1 + 0 = 4. A human killing a monster gives 3
    // + 1 + 2 = 6, while from 9 it gives 9 + 1 = 10, with the reward clamped away although the
    // line still says 2. A human killing a human gives 3 + 1 + 3 = 7.
    struct Case {
        engine::ObjectIndex attacker, victim;
        double attacker_energy, expected_energy;
        std::string gained;
    };
    const std::vector<Case> cases{
        {engine::obj::obj_monster, engine::obj::obj_human, 3, 4, " and gained 0 energy for it."},
        {engine::obj::obj_human, engine::obj::obj_monster, 3, 6, " and gained 2 energy for it."},
        {engine::obj::obj_human, engine::obj::obj_monster, 9, 10, " and gained 2 energy for it."},
        {engine::obj::obj_human, engine::obj::obj_human, 3, 7, " and gained 3 energy for it."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(engine::object_get_name(k.attacker) + " kills " + engine::object_get_name(k.victim));
        // Clearing the capture and making a new trial per case lets each case count just its own
        // hit and kill lines.
        capture.lines.clear();
        make_trial({"   "}, false);
        auto a = make(k.attacker, 96, 32);
        auto v = make(k.victim, 160, 32);
        a->_creature_initialize(10, k.attacker_energy);
        v->_creature_initialize(10, 1);
        set_weights(*a, 1, 0, 0);
        a->attack_creature(*v, 0, *Trial->ticker.rng);  // 1 -> 0 exactly: a kill; the hit heals 1
        EXPECT_EQ(v->energy, 0);
        EXPECT_EQ(a->energy, k.expected_energy);
        auto lines = fight_lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find(" hit "), std::string::npos);
        EXPECT_NE(lines[1].find(" killed "), std::string::npos);
        EXPECT_EQ(lines[1].substr(lines[1].size() - k.gained.size()), k.gained);
        // A further blow on the dead target pays the hit's gain but no second reward.
        a->_creature_initialize(10, 3);
        a->attack_creature(*v, 1, *Trial->ticker.rng);
        EXPECT_EQ(a->energy, 4);
        EXPECT_EQ(fight_lines().size(), 3u);
        // The victim leaves at its own next tick.
        EXPECT_TRUE(v->exists());
        tick();
        EXPECT_FALSE(v->exists());
    }
}

// With every weight zero there is nothing to sample, so the attack flees and leaves the seed
// untouched. It still stamps tick 7, restarts the 60-tick cooldown and logs a flight line.
TEST_F(FightTest, NoWeightMeansFlightWithoutADrawButStillRecordsAndCoolsDown) {
    make_trial({"   "}, false);
    auto a = human(96, 32);
    auto b = human(160, 32);
    set_weights(*a, 0, 0, 0);
    const double seed = Trial->ticker.rng->seed;
    EXPECT_EQ(a->attack_creature(*b, 7, *Trial->ticker.rng), FO_flee);
    EXPECT_EQ(Trial->ticker.rng->seed, seed);
    EXPECT_EQ(a->attack_times_per_creature.at(b->id()), 7);
    EXPECT_EQ(a->attack_cooldown_timer, 60);
    ASSERT_EQ(fight_lines().size(), 1u);
    EXPECT_NE(fight_lines()[0].find(" flees from a fight with "), std::string::npos);
}

// The target's listeners run inside the attack, before the kill check, and may draw from the same generator.
TEST_F(FightTest, TheTargetHearsEveryAttackWithTheTickerGenerator) {
    // Running once auto-run and once played shows that the listener, energies, record and cooldown
    // do not depend on the mode.
    for (const bool auto_run : {true, false}) {
        SCOPED_TRACE(auto_run);
        capture.lines.clear();
        make_trial({"   "}, auto_run);
        auto a = human(96, 32);
        auto b = human(160, 32);
        a->_creature_initialize(10, 5);
        b->_creature_initialize(5, 1);
        set_weights(*a, 1, 0, 0);
        std::vector<std::tuple<engine::InstanceId, FightOutcome, double>> heard;
        double energy_heard = -1;
        // The listener records what it hears and b's energy at that moment, which is 0, so the
        // damage lands before listeners run. Its draw of rng_random(100) advances the same ticker
        // generator the outcome came from.
        b->got_attacked_event.listen([&](engine::InstanceId attacker, FightOutcome o, double tick, Rng& rng) {
            heard.emplace_back(attacker, o, tick);
            energy_heard = b->energy;
            rng.rng_random(100);
        });
        // A copy taken before the attack, given the outcome draw and then the listener's draw,
        // predicts the ticker's seed after both.
        Rng expected = *Trial->ticker.rng;
        expected.rng_random(1);
        expected.rng_random(100);
        a->attack_creature(*b, 42, *Trial->ticker.rng);
        EXPECT_EQ(heard, (std::vector<std::tuple<engine::InstanceId, FightOutcome, double>>{{a->id(), FO_hit, 42}}));
        EXPECT_EQ(energy_heard, 0);
        EXPECT_EQ(Trial->ticker.rng->seed, expected.seed);
        // Energies, record and cooldown are the same either way; only a shown trial logs and animates.
        EXPECT_EQ(b->energy, 0);
        EXPECT_EQ(a->energy, 9);  // 5 + 1 healed + 3 for killing a human
        EXPECT_EQ(a->attack_cooldown_timer, 60);
        EXPECT_EQ(a->attack_times_per_creature.count(b->id()), 1u);
        EXPECT_EQ(fight_lines().size(), auto_run ? 0u : 2u);
        EXPECT_EQ(a->animation.has_value(), !auto_run);
    }
}

// a sits at (96, 32). Targets one 64-pixel step away along an axis or a diagonal are in range, and
// those two steps away are not.
TEST_F(FightTest, AttackRangeIsTheAttackersAndCoversADiagonalNeighbour) {
    make_trial({"   "}, true);
    struct Case {
        double bx, by;
        bool in_range;
    };
    for (const Case& k : {Case{96, 96, true}, Case{160, 32, true}, Case{160, 96, true}, Case{32, 96, true},
                          Case{160, 160, false}, Case{224, 32, false}}) {
        SCOPED_TRACE(std::to_string(k.bx) + "," + std::to_string(k.by));
        auto a = human(96, 32);
        auto b = human(k.bx, k.by);
        EXPECT_EQ(creature_is_within_attack_range(*a, *b), k.in_range);
        b->attack_range = 1;  // the second creature's range does not count
        EXPECT_EQ(creature_is_within_attack_range(*a, *b), k.in_range);
        // With a NaN range no target counts as in range, not even an adjacent one.
        a->attack_range = std::nan("");
        EXPECT_FALSE(creature_is_within_attack_range(*a, *b));
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A hit in a played trial flashes within 5 pixels of the target's box centre, drawing both offsets from the
// global generator (never the ticker's); a miss flashes nothing, and an auto-run never does.
TEST_F(FightTest, AHitFlashesNearTheTargetOnlyInPlayedTrials) {
    // Registering a test::Thing under the effect's object index, then the effect object itself,
    // lets an attack spawn hit effects the test can count.
    scope.add<test::Thing>(engine::obj::obj_fx_attack_hit_effect);
    register_attack_hit_effect_object();
    struct Case {
        bool auto_run;
        double hit, miss;
        int effects;
    };
    for (const Case& k : {Case{false, 1, 0, 1}, Case{false, 0, 1, 0}, Case{true, 1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << k.auto_run << " " << k.hit);
        make_trial({"   "}, k.auto_run);
        // Destroying the effects left by the previous case makes the count this case's alone.
        engine::instance_destroy(engine::obj::obj_fx_attack_hit_effect);
        auto a = human(96, 32);
        auto b = human(160, 40);
        set_weights(*a, k.hit, k.miss, 0);
        const double seed = Trial->ticker.rng->seed;
        Rng after(seed);
        after.rng_random(1);
        a->attack_creature(*b, 0, *Trial->ticker.rng);
        EXPECT_EQ(Trial->ticker.rng->seed, after.seed);  // the ticker's generator gave only the outcome
        ASSERT_EQ(engine::instance_number(engine::obj::obj_fx_attack_hit_effect), k.effects);
        // A miss or an auto-run spawns nothing, so only the played hit goes on to check where the
        // effect landed.
        if (k.effects == 0) continue;
        const auto effect = engine::instance_get(engine::instance_find(engine::obj::obj_fx_attack_hit_effect, 0));
        const engine::Instance::Bbox box = b->bbox();
        EXPECT_LE(std::abs(effect->x - (box.left + box.right) / 2), 5);
        EXPECT_LE(std::abs(effect->y - (box.top + box.bottom) / 2), 5);
        // The offsets come from the global generator, so with this run's draws the effect sits off
        // the exact centre.
        EXPECT_NE(effect->x, (box.left + box.right) / 2);
    }
}

}  // namespace
}  // namespace qm
