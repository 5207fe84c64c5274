/*
 * Tests exchange_with_human, which plays one exchange between two humans, and
 * can_exchange_with_human. make_pair opens a trial, sets the three energy gains, puts a at (160,
 * 160) with b 64 pixels to its right by default, and counts energy flashes through a hook the
 * destructor removes. Each human's exchange_action_sampler is loaded with a fixed choice, and
 * exchange() plays the exchange and returns how many draws it made. In an auto run the gains land
 * in the call; in a shown trial the log line and choice bubbles come first, and the gains land
 * later with the outcome bubbles that bubble_frames advances. Two takers fall into mutual attacks
 * thirty ticks later.
 */
#include "humans/human_exchange.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creatures/entity_label.h"
#include "engine/maths.h"
#include "humans/human_actions.h"
#include "presentation/fx_speech_bubble.h"
#include "types_world.h"

namespace qm {
namespace {

using test::types::draws_since;

// Gains: both give +1, the giver who is taken from -1, the taker +2. Energy max 10; the humans start at 5.
struct Exchange : test::types::TypesWorld {
    std::shared_ptr<obj_human> a, b;
    // Bumped by the flash hook installed in make_pair.
    int flashes = 0;

    void make_pair(bool auto_run, engine::ObjectIndex a_object = engine::obj::obj_human_ai, double b_x = 224) {
        open_trial(auto_run);
        configs->exchange_collaboration_energy_gain = 1;
        configs->exchange_being_ripped_off_energy_gain = -1;
        configs->exchange_ripping_off_energy_gain = 2;
        a = human_at(160, 160, a_object);
        b = human_at(b_x, 160);
        a->energy = b->energy = 5;
        set_exchange_energy_flash_function([this] { ++flashes; });
    }
    // Removes the hook, whose lambda captures this fixture, so it is not called after the fixture
    // is gone.
    ~Exchange() override { set_exchange_energy_flash_function({}); }

    // The human's sampler yields only this choice (none: an empty sampler).
    static void will_choose(obj_human& h, std::optional<ExchangeChoice> choice) {
        h.exchange_action_sampler.clear();
        // A single entry with weight 1 makes every draw return it.
        if (choice) h.exchange_action_sampler.add(*choice, 1);
    }
    int exchange(double seed = 4) {
        Rng rng(seed);
        exchange_with_human(*a, b->id(), 0, rng);
        // The number of draws made on a generator started from seed, as counted by draws_since.
        return draws_since(seed, rng);
    }
    static std::vector<std::shared_ptr<obj_fx_speech_bubble>> bubbles() {
        std::vector<std::shared_ptr<obj_fx_speech_bubble>> out;
        for (const auto& inst : engine::instances_of(engine::obj::obj_fx_speech_bubble))
            out.push_back(std::dynamic_pointer_cast<obj_fx_speech_bubble>(inst));
        return out;
    }
    // Each frame runs on_end_step on every live bubble and then collects destroyed instances, so a
    // bubble that ends in one frame is gone by the next.
    static void bubble_frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The list is taken once per frame, so exists() skips a bubble destroyed earlier in
            // the same pass.
            for (const auto& bubble : bubbles())
                if (bubble->exists()) bubble->on_end_step();
            engine::instances_collect();
        }
    }
};

struct Outcome {
    const char* name;
    std::optional<ExchangeChoice> a_choice, b_choice;
    double a_energy, b_energy;
    int draws;
    const char* appended;  // after "Exchange: <a> <word> and <b> <word>. "; "%a"/"%b" stand for the labels
};

// With both humans at 5: give/give raises each to 6; a giving to a taker drops a to 4 and raises b
// to 7; two takers stay at 5. In the last row a has an empty sampler, so one draw is made and no
// energy changes.
const std::vector<Outcome> kOutcomes = {
    {"both give", EC_give, EC_give, 6, 6, 2, "Both gain 1 energy."},
    {"a gives, b takes", EC_give, EC_take, 4, 7, 2, "%a gains -1, %b gains 2 energy."},
    {"a takes, b gives", EC_take, EC_give, 7, 4, 2, "%a gains 2, %b gains -1 energy."},
    {"both take", EC_take, EC_take, 5, 5, 2, "Conflict ensues."},
    {"a has no choice", std::nullopt, EC_give, 5, 5, 1, ""},
};

// Anything but EC_give reads as takes, an empty choice included, so the no-choice row expects
// "takes" for a in its log line.
std::string words(std::optional<ExchangeChoice> c) { return c == EC_give ? "gives" : "takes"; }

std::string fill(std::string text, const std::string& a, const std::string& b) {
    for (auto [key, label] : {std::pair{"%a", a}, std::pair{"%b", b}})
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, 2, label);
    return text;
}

TEST_F(Exchange, ThePairOfChoicesDecidesTheGainsAndTheLogLine) {
    make_pair(false);
    for (const Outcome& o : kOutcomes) {
        SCOPED_TRACE(o.name);
        a->energy = b->energy = 5;
        a->exchange_cooldown_timer = b->exchange_cooldown_timer = 0;
        capture.lines.clear();
        will_choose(*a, o.a_choice);
        will_choose(*b, o.b_choice);
        EXPECT_EQ(exchange(), o.draws);
        EXPECT_EQ(a->energy, o.a_energy);
        EXPECT_EQ(b->energy, o.b_energy);
        // Both cooldowns restart at each human's full cooldown in ticks in every row, the
        // no-choice row too.
        EXPECT_EQ(a->exchange_cooldown_timer, a->get_exchange_cooldown_as_ticks());
        EXPECT_EQ(b->exchange_cooldown_timer, b->get_exchange_cooldown_as_ticks());
        const std::string la = EID(a->id()), lb = EID(b->id());
        EXPECT_EQ(events(), std::vector<std::string>{"Exchange: " + la + " " + words(o.a_choice) + " and " + lb + " " +
                                                     words(o.b_choice) + ". " + fill(o.appended, la, lb)});
    }
    // Neither human is a player, so no row flashes.
    EXPECT_EQ(flashes, 0);
}

TEST_F(Exchange, SelfDrawsFirstThenThePartnerFromTheSameGenerator) {
    make_pair(true);
    for (auto* h : {a.get(), b.get()}) {
        h->exchange_action_sampler.clear();
        h->exchange_action_sampler.add(EC_give, 1);
        h->exchange_action_sampler.add(EC_take, 1);
    }
    int mixed = 0;
    for (int k = 1; k <= 20; ++k) {
        const double seed = test::types::spread_seed(k);
        Rng twin(seed);
        // twin replays the generator: a's draw comes first and b's second, and a value of at most
        // 1 out of 2 is read as give.
        const bool a_gives = engine::le(twin.rng_random(2), 1);
        const bool b_gives = engine::le(twin.rng_random(2), 1);
        a->energy = b->energy = 5;
        a->exchange_cooldown_timer = b->exchange_cooldown_timer = 0;
        exchange(seed);
        // From the fixture's gains: give/give +1 each, giving to a taker -1, taking from a giver
        // +2, and take/take 0.
        const double a_gain = a_gives ? (b_gives ? 1 : -1) : (b_gives ? 2 : 0);
        const double b_gain = b_gives ? (a_gives ? 1 : -1) : (a_gives ? 2 : 0);
        EXPECT_EQ(a->energy, 5 + a_gain) << "seed " << seed;
        EXPECT_EQ(b->energy, 5 + b_gain) << "seed " << seed;
        mixed += a_gives != b_gives;
    }
    // At least one of the twenty seeds must give a mixed pair, or the order of draws would go
    // unchecked.
    EXPECT_GT(mixed, 0);
}

TEST_F(Exchange, AnAutoRunAppliesGainsInTheCallCappedAndLogsNothing) {
    make_pair(true, engine::obj::obj_human_player);
    // 9.5 + 1 would be 10.5, so a must end capped at the maximum of 10.
    a->energy = 9.5;
    will_choose(*a, EC_give);
    will_choose(*b, EC_give);
    exchange();
    EXPECT_EQ(a->energy, 10);
    EXPECT_EQ(b->energy, 6);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(Exchange, APresentedExchangeShowsChoicesThenLandsEachGainWithItsOutcomeBubble) {
    make_pair(false, engine::obj::obj_human_player);
    a->energy = 9.5;  // the player, about to be ripped off by the AI human
    b->energy = 9;
    will_choose(*a, EC_give);
    will_choose(*b, EC_take);
    capture.lines.clear();
    exchange();
    // Logged at the call, before any gain lands.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].rfind("Exchange: ", 0), 0u);
    // Energies are unchanged at the call because the gains wait on the bubbles.
    EXPECT_EQ(a->energy, 9.5);
    EXPECT_EQ(b->energy, 9);
    EXPECT_TRUE(fx_creature_has_speech_bubble(a->id(), kExchangeGiveSprite));
    EXPECT_TRUE(fx_creature_has_speech_bubble(b->id(), kExchangeTakeSprite));
    EXPECT_TRUE(fx_creature_has_speech_bubble(a->id(), kExchangeLossSprite));
    EXPECT_TRUE(fx_creature_has_speech_bubble(b->id(), kExchangeGainSprite));

    // The choice bubbles make way for the outcome bubbles after 41 frames (60 less the queue's 30, plus 10 to go).
    bubble_frames(40);
    EXPECT_EQ(a->energy, 9.5);
    bubble_frames(1);
    EXPECT_EQ(a->energy, 8.5);
    EXPECT_EQ(b->energy, 10);  // 9 + 2, capped when it landed
    EXPECT_EQ(flashes, 1);     // the player's energy fell
}

TEST_F(Exchange, AGainLandingAfterTheTrialIsGoneFlashesNothing) {
    make_pair(false, engine::obj::obj_human_player);
    will_choose(*a, EC_give);
    will_choose(*b, EC_take);
    exchange();
    // The trial is gone before the gain lands; a still loses 1, 5 - 1 = 4, but no flash is
    // counted.
    engine::instance_destroy(*Trial);
    bubble_frames(41);
    EXPECT_EQ(a->energy, 4);
    EXPECT_EQ(flashes, 0);
}

TEST_F(Exchange, APendingGainLandsWhenItsBubblesAreClearedBeforeItShows) {
    make_pair(false, engine::obj::obj_human_player);
    will_choose(*a, EC_give);
    will_choose(*b, EC_give);
    exchange();
    EXPECT_EQ(a->energy, 5);
    // Clearing a's bubbles lands a's pending +1 at once, while b's gain still waits for its own
    // bubble at frame 41.
    fx_creature_clear_speech_bubbles(a->id());
    EXPECT_EQ(a->energy, 6);
    EXPECT_EQ(b->energy, 5);
    bubble_frames(41);
    EXPECT_EQ(b->energy, 6);
    EXPECT_EQ(a->energy, 6);
    // Both energies rose, so nothing flashes.
    EXPECT_EQ(flashes, 0);
}

TEST_F(Exchange, BothTakingLeadsToMutualAttacksThirtyTicksLater) {
    // b stands at x 360, 200 pixels from a and well beyond the attack range of 90 set next.
    make_pair(true, engine::obj::obj_human_ai, 160 + 200);
    a->attack_range = b->attack_range = 90;
    will_choose(*a, EC_take);
    will_choose(*b, EC_take);
    // a runs an exchange action so the test can see it replaced by the attack.
    a->force_start_action(test::core::scripted(HAT_exchange_with_human, b->id()));
    exchange();
    // The conflict sets both choice timers to 32.
    EXPECT_EQ(a->action_choose_timer, 32);
    EXPECT_EQ(b->action_choose_timer, 32);
    // After 29 ticks a is still exchanging; the 30th tick brings the attacks.
    for (int t = 0; t < 29; ++t) Trial->ticker.tick();
    EXPECT_EQ(a->get_current_action()->type, HAT_exchange_with_human);
    Trial->ticker.tick();
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        ASSERT_NE(self->get_current_action(), nullptr);
        ASSERT_EQ(self->get_current_action()->type, HAT_attack_human);
        EXPECT_EQ(static_cast<const HA_AttackHuman&>(*self->get_current_action()).target_human, other->id());
        for (const auto& action : self->actions_in_memory) EXPECT_NE(action->type, HAT_exchange_with_human);
    }
    // The first to attack was set down just inside its range from the other, on the line between them.
    EXPECT_NEAR(engine::point_distance(a->x, a->y, b->x, b->y), 89, 0.01);
    // b keeps x 360, so a is the one moved, to 89 pixels from b, just inside range 90.
    EXPECT_EQ(b->x, 360);
}

TEST_F(Exchange, NoConflictAttackWhenOneOfThePairIsGone) {
    make_pair(true);
    will_choose(*a, EC_take);
    will_choose(*b, EC_take);
    exchange();
    engine::instance_destroy(*b);
    // 31 ticks passes the thirtieth, where the attacks would have started.
    for (int t = 0; t < 31; ++t) Trial->ticker.tick();
    for (const auto& action : a->actions_in_memory) EXPECT_NE(action->type, HAT_attack_human);
}

TEST(ExchangeCooldowns, BothCooldownsMustHaveRunOut) {
    struct Case {
        double mine, theirs;
        bool can;
    };
    // Zero and negative timers count as run out; any positive timer, even 0.5, on either side
    // blocks.
    for (const Case c : {Case{0, 0, true}, Case{-3, 0, true}, Case{1, 0, false}, Case{0, 0.5, false}}) {
        obj_human me, other;
        me.exchange_cooldown_timer = c.mine;
        other.exchange_cooldown_timer = c.theirs;
        EXPECT_EQ(can_exchange_with_human(me, other), c.can) << c.mine << " " << c.theirs;
    }
}

}  // namespace
}  // namespace qm
