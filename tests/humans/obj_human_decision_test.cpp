// The human's decision procedure: timers and periods, the weighted order of the action types, the competition
// between an offer and the current action, the action memory and carrying out the front action.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/compare.h"
#include "human_world.h"

namespace qm::test::core {
namespace {

// Fixture with one trial of three blank five-cell rows and one human. The four scripted types
// write into one shared journal, so the tests read the journal as the sequence in which the human
// asked the types.
struct Decisions : HumanWorld {
    std::vector<std::string> journal;
    ScriptedType walk{"walk", &journal};
    ScriptedType talk{"talk", &journal};
    ScriptedType rest{"rest", &journal};
    // Only ever added with weights 0 and -1, so its name in the journal would mean a non-positive
    // weight reached the sampler.
    ScriptedType never{"never", &journal};
    std::shared_ptr<obj_human> human;

    Decisions() {
        make_trial({"     ", "     ", "     "});
        human = make_human();
    }

    // The human's choices among the scripted types only, with these weights (in this order).
    void offer_types(std::vector<std::pair<ScriptedType*, double>> weighted) {
        // Both containers are cleared and refilled together. The sampler sets the order in which
        // types are asked, while the weight map is what the competition reads; the Competition
        // test adds map entries that have no sampler entry.
        human->action_sampler.clear();
        human->action_weights.clear();
        for (auto& [type, weight] : weighted) {
            human->action_sampler.add(type, weight);
            human->action_weights.set(type, weight);
        }
    }
    // Raw pointers let tests compare entries by identity, so a record swapped for an equal but
    // different one is caught.
    std::vector<HumanAction*> memory() const {
        std::vector<HumanAction*> raw;
        for (const auto& a : human->actions_in_memory) raw.push_back(a.get());
        return raw;
    }
};

TEST_F(Decisions, ActionTypesAreTriedInTheSamplersWeightedOrderAndZeroWeightsNever) {
    // never is added twice, with 0 and -1, and neither counts, so the positive total is 1 + 2 + 3
    // = 6.
    offer_types({{&walk, 1}, {&never, 0}, {&talk, 2}, {&rest, 3}, {&never, -1}});
    // Each share is the type's weight over that positive total of 6, listed in the order the types
    // were added.
    const std::vector<std::pair<std::string, double>> shares = {{"walk", 1.0 / 6}, {"talk", 2.0 / 6}, {"rest", 3.0 / 6}};
    for (double seed = 1; seed <= 25; seed += 1) {
        journal.clear();
        // A timer of 0 makes this tick a choosing tick; without the reset, later seeds' ticks
        // might not choose at all.
        human->action_choose_timer = 0;
        // The twin starts from the same seed and replays the draws the human is expected to make.
        Rng rng(seed), twin(seed);
        human->on_human_tick(0, rng);

        // One priority per type in the order added, drawn over the type's share; the highest is tried first.
        std::vector<std::pair<double, std::string>> priorities;
        // One draw per type over its share. For example, draws of 0.12, 0.30 and 0.41 for walk,
        // talk and rest sort to rest, talk, walk, so heavier types tend to go first without always
        // doing so.
        for (const auto& [name, share] : shares) priorities.emplace_back(twin.rng_random(share), name);
        std::sort(priorities.begin(), priorities.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> expected;
        for (const auto& p : priorities) expected.push_back(p.second);

        // No type offers anything, so every positive type is asked exactly once, in descending
        // priority, and never is absent.
        EXPECT_EQ(journal, expected) << "seed " << seed;
        // Nothing was offered, so the ordering's three draws are all the tick took.
        EXPECT_EQ(rng.seed, twin.seed) << "seed " << seed;
        // With no offer there is nothing to remember or carry out.
        EXPECT_TRUE(human->actions_in_memory.empty());
    }
}

TEST_F(Decisions, TheFirstOfferInTheOrderIsTakenAndLaterTypesAreNotAsked) {
    offer_types({{&walk, 1}, {&talk, 1}});
    // Both types offer a target, so whichever is asked first ends the search.
    walk.offer = 201;
    talk.offer = 202;
    Rng rng(5), twin(5);
    human->on_human_tick(0, rng);
    const double walk_priority = twin.rng_random(0.5);
    const double talk_priority = twin.rng_random(0.5);
    // Each share is 0.5, and the comparison is strict, so an exact tie would name talk here.
    const std::string first = walk_priority > talk_priority ? "walk" : "talk";
    EXPECT_EQ(journal, std::vector<std::string>{first});
    // With an empty memory the offer is the only entry and is carried out in the same tick.
    ASSERT_EQ(human->actions_in_memory.size(), 1u);
    const auto& taken = static_cast<const ScriptedAction&>(*human->actions_in_memory[0]);
    EXPECT_EQ(taken.type->debug_name, first);
    // One tick means the new front was acted on in the tick that chose it.
    EXPECT_EQ(taken.ticks, 1);
}

// Worked periods: frequency 1 gives 60 and frequency 2 gives 30. Frequency 0.24 gives 251, not
// 250, because 1 / 0.24 in doubles, times 60, comes out just above 250 before the ceiling is
// taken.
struct PeriodCase {
    double frequency;
    int period;  // ceil((1 / frequency) × 60)
};

// Names each case by its period in gtest output.
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << "period " << c.period; }

class Periods : public Decisions, public ::testing::WithParamInterface<PeriodCase> {};

// Choices land at 0, P+1 and 2(P+1), and losses at P and 2P+1. For P = 60 that is 0, 61, 122 and
// 60, 121, so each event waits one tick more than the period.
TEST_P(Periods, ChoicesAndConstantLossesFallOneTickMoreThanThePeriodApart) {
    const PeriodCase c = GetParam();
    configs->action_update_frequency = c.frequency;
    configs->human_constant_energy_loss_frequency = c.frequency;
    configs->human_constant_energy_loss_amount = 0.5;
    configs->human_starting_energy = 10;
    offer_types({{&walk, 1}});  // offers nothing: every choice leaves the memory empty
    human->energy = 10;

    std::vector<int> choices, losses;
    Rng rng(3);
    // Runs just past the third choice: 2 × 61 + 5 = 127 ticks for P = 60.
    for (int t = 0; t < 2 * (c.period + 1) + 5; ++t) {
        const std::size_t asked = journal.size();
        const double before = human->energy;
        human->on_human_tick(t, rng);
        // walk is the only type, so a new journal entry marks a choosing tick.
        if (journal.size() > asked) choices.push_back(t);
        if (human->energy < before) losses.push_back(t);
    }
    EXPECT_EQ(choices, (std::vector<int>{0, c.period + 1, 2 * (c.period + 1)}));
    EXPECT_EQ(losses, (std::vector<int>{c.period, 2 * c.period + 1}));
    // Two losses of 0.5 from 10 leave 9.
    EXPECT_DOUBLE_EQ(human->energy, 9);
}

// Suffixes such as period_251 keep each case's name unique.
INSTANTIATE_TEST_SUITE_P(Frequencies, Periods,
                         ::testing::Values(PeriodCase{1, 60}, PeriodCase{0.24, 251}, PeriodCase{2, 30}),
                         [](const auto& info) { return "period_" + std::to_string(info.param.period); });

// Only the choice in the human's first tick happens. A zero frequency schedules no further choice
// and no constant loss in 200 ticks.
TEST_F(Decisions, AFrequencyOfZeroMeansNeverAgain) {
    configs->action_update_frequency = 0;
    configs->human_constant_energy_loss_frequency = 0;
    offer_types({{&walk, 1}});
    Rng rng(3);
    for (int t = 0; t < 200; ++t) human->on_human_tick(t, rng);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_DOUBLE_EQ(human->energy, configs->human_starting_energy);
}

// The competition between an offer of `talk` (weight 3) and a current `walk` (weight 1): one ordering draw, then
// one draw over the total of 4 that the offer wins when it lands within its weight.
struct CompetitionCase {
    const char* name;
    // Whether the case picks a generator whose competition draw the offer wins or loses.
    bool offer_wins;
    engine::InstanceId offered_target;  // 1 equals the current walk's target, 7 a remembered talk's
    // When set, walk itself is offered with weight 1, so the total is 2 instead of 4.
    bool offered_type_is_walk;
};

void PrintTo(const CompetitionCase& c, std::ostream* os) { *os << c.name; }

class Competition : public Decisions, public ::testing::WithParamInterface<CompetitionCase> {};

TEST_P(Competition, TheOfferReplacesTheCurrentActionOnlyWhenItsDrawWins) {
    const CompetitionCase c = GetParam();
    // A single sampled type means the ordering takes just one draw, over a share of 1, which the
    // twin below replays.
    offer_types({{c.offered_type_is_walk ? &walk : &talk, c.offered_type_is_walk ? 1.0 : 3.0}});
    // The map gives the current walk weight 1 and talk weight 3; these, not the sampler, feed the
    // competition.
    human->action_weights.set(&walk, 1);
    human->action_weights.set(&talk, 3);
    (c.offered_type_is_walk ? walk : talk).offer = c.offered_target;

    // The front entry is the current action, and the talk on 7 sits behind it as a remembered one.
    const auto current = scripted(&walk, 1);
    const auto remembered = scripted(&talk, 7);
    human->actions_in_memory = {current, remembered};
    const std::vector<HumanAction*> before = memory();
    // Offer weight plus the current walk's 1: 3 + 1 = 4 for talk, 1 + 1 = 2 for walk.
    const double total = (c.offered_type_is_walk ? 1.0 : 3.0) + 1.0;
    const double offer_weight = total - 1.0;
    // Searches for a generator whose second draw falls clearly on one side of the boundary. With a
    // total of 4, the offer wins below 2.99 and loses above 3.01, which keeps rounding near 3 out
    // of the cases.
    Rng rng = rng_where([&](Rng& twin) {
        twin.rng_random(1);
        const double r = twin.rng_random(total);
        return c.offer_wins ? r < offer_weight - 0.01 : r > offer_weight + 0.01;
    });
    // A copy of the chosen generator replays the two expected draws to give the seed the tick must
    // end on.
    Rng twin = rng;
    twin.rng_random(1);
    twin.rng_random(total);
    human->on_human_tick(0, rng);
    // The competition draw is made whatever the offer is; the front action's tick draws nothing.
    EXPECT_EQ(rng.seed, twin.seed);

    const std::vector<HumanAction*> after = memory();
    // A lost draw, or a won draw whose offer equals the current walk, leaves the same records in
    // the same order.
    if (!c.offer_wins || c.offered_target == 1) {
        EXPECT_EQ(after, before);
    } else if (c.offered_target == 7) {
        // The remembered record comes back with its state; the offered record is dropped.
        EXPECT_EQ(after, (std::vector<HumanAction*>{remembered.get(), current.get()}));
    } else {
        // A new offer goes to the front; the two older records follow unchanged and nothing is
        // dropped.
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(static_cast<ScriptedAction*>(after[0])->target, c.offered_target);
        EXPECT_EQ((std::vector<HumanAction*>{after[1], after[2]}), before);
    }
    // Whichever record ends up in front gets exactly one tick.
    EXPECT_EQ(static_cast<ScriptedAction&>(*human->actions_in_memory[0]).ticks, 1);
}

// Each kind of offer is paired with one winning draw and one losing draw.
INSTANTIATE_TEST_SUITE_P(Cases, Competition,
                         ::testing::Values(CompetitionCase{"new_offer_wins", true, 42, false},
                                           CompetitionCase{"new_offer_loses", false, 42, false},
                                           CompetitionCase{"remembered_offer_wins", true, 7, false},
                                           CompetitionCase{"remembered_offer_loses", false, 7, false},
                                           CompetitionCase{"offer_equal_to_current_wins", true, 1, true},
                                           CompetitionCase{"offer_equal_to_current_loses", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The modifier is called with the current type's map weight, 2.5. Any result of 0 or less lets the
// offered talk take the front under all 20 seeds and both results.
TEST_F(Decisions, TheCurrentActionsWeightComesFromTheModifierAndAtZeroOrBelowTheOfferAlwaysWins) {
    std::vector<double> weights_seen;
    double modified = 0;
    // Records every weight the modifier is given and returns whatever modified holds at that
    // moment.
    configs->current_action_weight_modifier = expression("current_action_weight_modifier", [&](const Inputs& in) {
        weights_seen.push_back(in.weight);
        return modified;
    });
    offer_types({{&talk, 2}});
    human->action_weights.set(&walk, 2.5);
    for (double m : {0.0, -1.0}) {
        modified = m;
        for (double seed = 1; seed <= 20; seed += 1) {
            // A fresh target per seed makes the front's target show this tick's offer, not one
            // left over from an earlier run.
            talk.offer = 100 + static_cast<engine::InstanceId>(seed);
            human->actions_in_memory = {scripted(&walk, 1)};
            // Memory and timer are reset each run, so every tick holds a competition against a
            // walk front.
            human->action_choose_timer = 0;
            Rng rng(seed);
            human->on_human_tick(0, rng);
            EXPECT_EQ(static_cast<ScriptedAction&>(*human->actions_in_memory[0]).target, talk.offer);
        }
    }
    ASSERT_FALSE(weights_seen.empty());
    // talk's own weight of 2 never reaches the modifier; only the current walk's 2.5 does.
    for (double w : weights_seen) EXPECT_DOUBLE_EQ(w, 2.5);
}

TEST_F(Decisions, AFullMemoryDropsItsOldestEntryBeforeTheNewFrontIsCarriedOut) {
    // A constant modifier of 0 makes the offer win whatever the draw, so the outcome depends only
    // on the memory limit.
    configs->current_action_weight_modifier = constant("current_action_weight_modifier", 0);
    offer_types({{&talk, 1}});
    talk.offer = 99;
    const auto a = scripted(&walk, 1), b = scripted(&walk, 2), c = scripted(&walk, 3);
    // Three entries fill the memory here, as the size check below expects.
    human->actions_in_memory = {a, b, c};
    Rng rng(8);
    human->on_human_tick(0, rng);
    ASSERT_EQ(human->actions_in_memory.size(), 3u);
    // c, at the back, is the entry dropped; a and b shift behind the new front.
    EXPECT_EQ(static_cast<ScriptedAction&>(*human->actions_in_memory[0]).target, 99);
    EXPECT_EQ(static_cast<ScriptedAction&>(*human->actions_in_memory[0]).ticks, 1);
    EXPECT_EQ((std::vector<HumanAction*>{memory()[1], memory()[2]}), (std::vector<HumanAction*>{a.get(), b.get()}));
    // a was the front before the tick, but it is not acted on once it has been displaced.
    EXPECT_EQ(a->ticks, 0);
}

TEST_F(Decisions, TheMemoryIsCutToTheWholeSlotCountBeforeActing) {
    struct Case {
        double slots;
        std::size_t kept;
    };
    // Slots are cut to their whole part and never go below zero. With four entries, 5 keeps all
    // four, 2.5 keeps 2, and both 0 and -1 keep none.
    for (const Case& c : {Case{3, 3}, Case{5, 4}, Case{2.5, 2}, Case{0, 0}, Case{-1, 0}}) {
        configs->num_memory_slots = c.slots;
        std::vector<std::shared_ptr<ScriptedAction>> entries;
        human->actions_in_memory.clear();
        for (engine::InstanceId t = 1; t <= 4; ++t) {
            entries.push_back(scripted(&walk, t));
            human->actions_in_memory.push_back(entries.back());
        }
        // A timer of 10 skips the choice, so the tick only cuts the memory and acts.
        human->action_choose_timer = 10;
        Rng rng(1);
        human->on_human_tick(0, rng);
        ASSERT_EQ(human->actions_in_memory.size(), c.kept) << "slots " << c.slots;
        // The cut keeps entries from the front and drops them from the back.
        for (std::size_t i = 0; i < c.kept; ++i) EXPECT_EQ(human->actions_in_memory[i].get(), entries[i].get());
        // Without slots the human never carries anything out.
        EXPECT_EQ(entries[0]->ticks, c.kept > 0 ? 1 : 0) << "slots " << c.slots;
    }
}

TEST_F(Decisions, AnEndedFrontActionIsRemovedAndTheNextOneWaitsForTheNextTick) {
    const auto ending = scripted(&walk, 1), next = scripted(&walk, 2);
    // The action reports after its tick that it has ended.
    ending->goes_on = false;
    human->actions_in_memory = {ending, next};
    human->action_choose_timer = 10;
    Rng rng(1);
    human->on_human_tick(0, rng);
    // The ended front is removed after acting, and next is not ticked in that same tick.
    EXPECT_EQ(memory(), std::vector<HumanAction*>{next.get()});
    EXPECT_EQ(ending->ticks, 1);
    EXPECT_EQ(next->ticks, 0);
    human->on_human_tick(1, rng);
    EXPECT_EQ(next->ticks, 1);
}

TEST_F(Decisions, AnActionThatPutsAnotherInFrontDuringItsTickKeepsTheNewFront) {
    const auto attacking = scripted(&walk, 1);
    const auto fleeing = scripted(&talk, 1);
    // During its tick the attack removes itself and forces the flee to the front. The check below
    // shows the human leaves that new front in place after the tick.
    attacking->on_tick = [&](obj_human& h) {
        h.stop_equal_actions(*attacking);
        h.force_start_action(fleeing);
    };
    human->actions_in_memory = {attacking};
    human->action_choose_timer = 10;
    Rng rng(1);
    human->on_human_tick(0, rng);
    EXPECT_EQ(memory(), std::vector<HumanAction*>{fleeing.get()});
    // An action that empties the memory and then ends leaves nothing further to remove.
    fleeing->goes_on = false;
    // The flee clears the memory and then reports that it ended, so the tick finds no front left
    // to remove.
    fleeing->on_tick = [](obj_human& h) { h.actions_in_memory.clear(); };
    human->on_human_tick(1, rng);
    EXPECT_TRUE(human->actions_in_memory.empty());
}

TEST_F(Decisions, ForceStartActionReplacesTheFrontUnlessItIsAlreadyThere) {
    struct Case {
        const char* name;
        const HumanActionType* type;
        engine::InstanceId target;
        std::vector<int> expected;  // indices into {A, B, forced}
        double timer;
    };
    // A full period of 60 ticks, which the timer restarts at when a forced start changes the
    // front.
    const double period = 60;
    // Equal to the front: nothing moves and the timer keeps 5. Equal to remembered B: the forced
    // record takes the front and B's record is gone. New: the forced record is pushed in front of
    // A and B. Both of the latter changes restart the timer.
    for (const Case& c : {Case{"equal to the current", &walk, 1, {0, 1}, 5},
                          Case{"equal to a remembered one", &talk, 2, {2, 0}, period},
                          Case{"new", &talk, 3, {2, 0, 1}, period}}) {
        const auto a = scripted(&walk, 1), b = scripted(&talk, 2), forced = scripted(c.type, c.target);
        const std::vector<HumanAction*> all = {a.get(), b.get(), forced.get()};
        human->actions_in_memory = {a, b};
        // Starting at 5 shows whether the forced start reset the timer.
        human->action_choose_timer = 5;
        human->force_start_action(forced);
        std::vector<HumanAction*> expected;
        for (int i : c.expected) expected.push_back(all[i]);
        EXPECT_EQ(memory(), expected) << c.name;
        EXPECT_DOUBLE_EQ(human->action_choose_timer, c.timer) << c.name;
    }
    // A forced start on an empty memory, and one beyond the slots, which waits for the next tick's cut.
    human->actions_in_memory.clear();
    for (engine::InstanceId t = 1; t <= 4; ++t) human->force_start_action(scripted(&walk, t));
    EXPECT_EQ(human->actions_in_memory.size(), 4u);
}

TEST_F(Decisions, StoppingRemovesEveryEqualEntryOrEveryEntryOfAType) {
    const auto x = scripted(&walk, 1), y = scripted(&walk, 1), z = scripted(&talk, 1), w = scripted(&walk, 2);
    human->actions_in_memory = {x, y, z, w};
    // A fresh record equal in type and target to x and y removes both, even though it is not
    // itself in memory.
    human->stop_equal_actions(*scripted(&walk, 1));
    EXPECT_EQ(memory(), (std::vector<HumanAction*>{z.get(), w.get()}));
    // The action given may be an entry itself.
    human->actions_in_memory = {x, z, y, w};
    // Passing x, which is an entry being removed, still removes y after it.
    human->stop_equal_actions(*x);
    EXPECT_EQ(memory(), (std::vector<HumanAction*>{z.get(), w.get()}));
    human->actions_in_memory = {x, z, w};
    // Removes every walk, whatever its target.
    human->stop_actions_of_type(&walk);
    EXPECT_EQ(memory(), std::vector<HumanAction*>{z.get()});
}

}  // namespace
}  // namespace qm::test::core
